// A paint engine that records what is painted as a metafile scene: every primitive is
// transformed to device pixels and clipped to the painter's clip and the picture.
#pragma once

#include <QPaintEngine>
#include <QRectF>
#include <optional>

#include "platform/metafile/MetafileScene.h"

class MetafilePaintEngine : public QPaintEngine {
public:
    MetafilePaintEngine();

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPoints;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPoints(const QPointF* points, int pointCount) override;
    void drawTextItem(const QPointF& position, const QTextItem& textItem) override;
    // Pictures inside the picture are left out: plots draw none.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    Type type() const override { return QPaintEngine::User; }

    // The scene painted since begin(); the engine starts empty again.
    MetafileScene takeScene();

private:
    void applyClip(Qt::ClipOperation operation, const QRectF& deviceRect);
    QRectF effectiveClip() const;
    MetafilePen currentPen() const;
    MetafileBrush currentBrush() const;

    void addLine(const QPolygonF& devicePoints);
    void addShape(const QPolygonF& devicePoints, bool winding);  // a rectangle or polygon
    void addPolygon(const QPolygonF& devicePoints, bool winding);
    void addFill(const QPolygonF& devicePoints, bool winding);
    void addRectangle(const QRectF& deviceRect);
    void addDot(QPointF deviceCenter, double side, QRgb color);

    MetafileScene m_scene;
    std::optional<QRectF> m_clip;  // device pixels; none: the whole picture
    bool m_clipEnabled = false;
};
