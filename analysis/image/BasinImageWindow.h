// The frame that the two basin windows share: the picture of the cells stretched into a
// framed rectangle with ticks, numbers and titles, the mouse position in domain
// coordinates, and the commands Save Data, Save As, Create EPS, Print and Close,
// configured per window by a BasinImageConfig.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

#include "analysis/image/BasinImageConfig.h"
#include "analysis/image/core/CellImage.h"
#include "analysis/image/ImageAxes.h"
#include "platform/MervikWindow.h"

class ProgressSink;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;

// The image control: shows its picture from its top-left corner and reports the mouse.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    ImageControl();
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

signals:
    void mouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

class BasinImageWindow : public MervikWindow {
    Q_OBJECT
public:
    explicit BasinImageWindow(const BasinImageConfig& config);

    ImageControl* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QString statusPanel(int index) const;

    QMenuBar* menuBar = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QAction* SaveDataAs1 = nullptr;
    QAction* SaveImage1 = nullptr;
    QAction* CreateEPS1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Parameters1 = nullptr;
    QAction* PlotSettings1 = nullptr;

    // The image of the last computation; none before the first and after Close.
    const CellImage* cellImage() const { return m_image ? &*m_image : nullptr; }
    // One pixel per cell, in the colours of the computation.
    const QImage& CellBitmap() const { return m_cellBitmap; }
    // Where the last drawing stretched the cells.
    const FrameRect& ImageRect() const { return m_imageRect; }

    // A computation starts: the image (all cells blank) and its axis titles replace the
    // window's; compute fills the cells with the progress window shown; then the cells,
    // however far they got, are drawn, also when compute throws. While compute runs, a
    // visible window shows the cells done so far: at every resize, and every little
    // while when nothing happens to it. Memory for the bitmap that cannot be had throws
    // CommandError before anything changes.
    void computeImage(CellImage image, const QString& horizontalTitle, const QString& verticalTitle,
                      const std::function<void(CellImage&, ProgressSink&)>& compute);

    // A fresh white picture of the image control's size (and one pixel more), with the
    // cells stretched into the frame and both axes around it (during a computation, the
    // cells as far as they have got); a control too small for the margins shows only
    // white.
    void FormResize();
    void Image1MouseMove(QPoint position);
    void SaveDataAs1Click();
    void SaveImage1Click();
    void CreateEPS1Click();
    void Print1Click();
    void Close1Click();

    // The image control's size when a dialog fills in its default resolutions.
    QSize imageControlSize() const;

protected:
    virtual void Parameters1Click() = 0;
    virtual void PlotSettings1Click() = 0;

    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const QString& caption, const char* name, std::function<void()> handler);
    void buildMenus();
    void paintCellBitmap();
    void showCellsSoFar();

    BasinImageConfig m_config;
    QString m_pictureFolder;
    std::vector<QLabel*> m_statusPanels;
    std::optional<CellImage> m_image;
    QImage m_cellBitmap;
    FrameRect m_imageRect;
    QString m_horizontalTitle;
    QString m_verticalTitle;
    bool m_computing = false;
    QTimer* m_cellsSoFarTimer = nullptr;
};
