// What the two metafile formats share: a scene is played into the graphics objects and
// drawing calls of the Windows graphics device interface, in integer logical units.
// Each format writes those calls as its own records.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

#include "platform/metafile/MetafileScene.h"

struct GdiPen {
    quint16 style = 0;  // PS_SOLID, PS_DASH, ..., PS_NULL, with PS_ENDCAP_* and PS_JOIN_*
    qint32 width = 1;   // logical units
    quint32 color = 0;  // 0x00BBGGRR
    bool operator==(const GdiPen&) const = default;
};

struct GdiBrush {
    quint16 style = 0;  // BS_SOLID, BS_NULL or BS_HATCHED
    quint32 color = 0;
    quint16 hatch = 0;  // HS_HORIZONTAL, ..., HS_DIAGCROSS
    bool operator==(const GdiBrush&) const = default;
};

struct GdiFont {
    qint32 height = 0;      // negative: the em height in logical units
    qint32 escapement = 0;  // tenths of a degree, counter-clockwise
    qint32 weight = 400;
    bool italic = false;
    QString face;           // at most 31 characters
    bool operator==(const GdiFont&) const = default;
};

// Left, top, right and bottom edges in logical units.
struct GdiBox {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

class MetafileWriter {
public:
    virtual ~MetafileWriter() = default;

    // The whole metafile of the scene. A writer writes one scene.
    QByteArray write(const MetafileScene& scene);

protected:
    // Object indices start at `firstObjectIndex`: each new object takes the lowest free one.
    explicit MetafileWriter(int firstObjectIndex);

    // Logical units per device pixel of the scene.
    virtual double logicalUnitsPerPixel(const MetafileScene& scene) const = 0;
    virtual void beginPicture(const MetafileScene& scene) = 0;
    virtual QByteArray endPicture() = 0;

    virtual void createPen(int index, const GdiPen& pen) = 0;
    virtual void createBrush(int index, const GdiBrush& brush) = 0;
    virtual void createFont(int index, const GdiFont& font) = 0;
    virtual void selectObject(int index) = 0;
    virtual void deleteObject(int index) = 0;
    virtual void setTextColor(quint32 color) = 0;
    virtual void setPolyFillMode(quint16 mode) = 0;  // ALTERNATE or WINDING

    virtual void line(QPoint from, QPoint to) = 0;
    virtual void polyline(const QList<QPoint>& points) = 0;
    virtual void polygon(const QList<QPoint>& points) = 0;
    virtual void rectangle(const GdiBox& box) = 0;
    // Text at its baseline's start; `advances` from each character to the next.
    virtual void text(QPoint reference, const QString& text, const QList<qint32>& advances) = 0;

    // The size of the object table the picture needs: highest index used + 1.
    int objectTableSize() const { return int(m_objectsInUse.size()); }

private:
    void writeShape(const MetafileShape& shape);
    void writeText(const MetafileText& text);
    QPoint logical(QPointF devicePoint) const;
    QList<QPoint> logicalPoints(const QPolygonF& devicePoints) const;

    void usePen(const MetafilePen& pen);
    void useBrush(const MetafileBrush& brush);
    void useFont(const MetafileFont& font);
    void useTextColor(QRgb color);
    void useFillMode(bool winding);
    // Creates an object through `create`, selects it and deletes the one it replaces.
    template <typename Create>
    void replaceObject(int& current, Create create);

    int m_firstObjectIndex;
    double m_scale = 1;
    std::vector<bool> m_objectsInUse;
    int m_penIndex = -1;
    int m_brushIndex = -1;
    int m_fontIndex = -1;
    std::optional<GdiPen> m_pen;
    std::optional<GdiBrush> m_brush;
    std::optional<GdiFont> m_font;
    std::optional<quint32> m_textColor;
    std::optional<quint16> m_fillMode;
};
