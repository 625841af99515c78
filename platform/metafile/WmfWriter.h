// The Windows metafile (WMF) form of a metafile scene, with the placeable header that
// gives its physical size.
#pragma once

#include "platform/metafile/LittleEndianBuffer.h"
#include "platform/metafile/MetafileWriter.h"

class WmfWriter : public MetafileWriter {
public:
    WmfWriter();

    // Logical units per inch when the picture's coordinates fit in 16 bits that way.
    static constexpr int kPreferredUnitsPerInch = 1440;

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
    qsizetype beginRecord(quint16 function);
    void endRecord(qsizetype start);
    void simpleRecord(quint16 function, std::initializer_list<qint32> words);
    void pointsRecord(quint16 function, const QList<QPoint>& points);
    void coordinate(qint32 value);

    LittleEndianBuffer m_out;
    quint32 m_maxRecordWords = 0;
};
