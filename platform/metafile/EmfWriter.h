// The enhanced metafile (EMF) form of a metafile scene.
#pragma once

#include "platform/metafile/LittleEndianBuffer.h"
#include "platform/metafile/MetafileWriter.h"

class EmfWriter : public MetafileWriter {
public:
    EmfWriter();

    // Logical units per device pixel: the metafile's reference device has this many
    // times the resolution of the picture, so coordinates keep sixteenths of a pixel.
    static constexpr int kUnitsPerPixel = 16;

protected:
    double logicalUnitsPerPixel(const MetafileScene& scene) const override;
    void beginPicture(const MetafileScene& scene) override;
    QByteArray endPicture() override;

    void createPen(int index, const GdiPen& pen) override;
    void createBrush(int index, const GdiBrush& brush) override;
    void createFont(int index, const GdiFont& font) override;
    void selectObject(int index) override;
    void deleteObject(int index) override;
    void setTextColor(quint32 color) override;
    void setPolyFillMode(quint16 mode) override;

    void line(QPoint from, QPoint to) override;
    void polyline(const QList<QPoint>& points) override;
    void polygon(const QList<QPoint>& points) override;
    void rectangle(const GdiBox& box) override;
    void text(QPoint reference, const QString& text, const QList<qint32>& advances) override;

private:
    qsizetype beginRecord(quint32 type);
    void endRecord(qsizetype start);
    void simpleRecord(quint32 type, std::initializer_list<quint32> values);
    void pointsRecord(quint32 type16, quint32 type32, const QList<QPoint>& points);
    void box(const GdiBox& box);

    LittleEndianBuffer m_out;
    quint32 m_records = 0;
    float m_hundredthsMmPerUnitX = 0;  // for text in the compatible graphics mode
    float m_hundredthsMmPerUnitY = 0;
};
