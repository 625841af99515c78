// The frame that the two basin windows share: the picture of the cells stretched into a
// framed rectangle with ticks, numbers and titles, the mouse position in domain
// coordinates, and the commands Save Data, Save As, Create EPS, Print, Close,
// Parameters and Settings, configured per window by a BasinImageConfig.
// BasinAnalysisWindow adds one kind of image: the window keeps the settings of its last
// run and computes them again after the parameters dialog's Accept.
#pragma once

#include <QImage>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "analysis/common/core/RunOutcome.h"
#include "analysis/image/BasinImageConfig.h"
#include "analysis/image/core/CellImage.h"
#include "analysis/image/core/ImageSweep.h"
#include "analysis/image/ImageAxes.h"
#include "platform/DialogParts.h"
#include "platform/MervikWindow.h"

class BasinSettingsDialog;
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

    // Edit > Parameters: opens the parameters dialog; its Accept computes the image again
    // while the window is visible.
    void Parameters1Click();
    // Edit > Settings...: shows the settings dialog as it was left.
    void PlotSettings1Click();

    // The image control's size when a dialog fills in its default resolutions.
    QSize imageControlSize() const;

protected:
    explicit BasinImageWindow(const BasinImageConfig& config);

    virtual BasinSettingsDialog& settingsDialog() const = 0;
    // The stored run again, with the model as it is now.
    virtual RunOutcome rerun() = 0;

    // A computation starts: the image (all cells blank) and its axis titles replace the
    // window's; compute fills the cells with the progress window shown and says whether
    // it got through them all (false: Stop); then the cells, however far they got, are
    // drawn, also when compute throws, and unless it threw the settings dialog is
    // hidden. While compute runs, a visible window shows the cells done so far: at every
    // resize, and every little while when nothing happens to it. Memory for the bitmap
    // that cannot be had throws CommandError before anything changes.
    RunOutcome computeImage(CellImage image, const QString& horizontalTitle, const QString& verticalTitle,
                            const std::function<bool(CellImage&, ProgressSink&)>& compute);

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

// The name in slot `index` of a name table; empty outside the table.
QString nameIn(const NameTable& names, int index);

// A kind of basin image: the checks of its settings, its core, and where its settings
// keep what both settings dialogs read and the image frame needs.
template <class Settings>
struct BasinImageKind {
    // Why the model cannot have such an image at all, whatever the settings.
    std::optional<Refusal> (*validateModel)(const ModelState&);
    std::optional<Refusal> (*validate)(const Settings&, const ModelState&);
    bool (*compute)(ModelState&, const Settings&, CellImage&, ProgressSink&, std::chrono::nanoseconds);
    NameTable ModelState::*axisNames;   // what the axes choose among: the variables or the parameters
    int Settings::*horizontal;
    int Settings::*vertical;
    int Settings::*transient;
    long double Settings::*epsilon;
    ImageDomain Settings::*domain;
    int (*cycleCount)(const Settings&);   // the rows of the cycle table: the classes 1..count
};

template <class Settings>
class BasinAnalysisWindow : public BasinImageWindow {
public:
    const BasinImageKind<Settings>& kind() const { return m_kind; }

    // The run (ComputeBasins, ComputeParameterBasins): checked and, unless refused, kept
    // as the window's last run and computed cell by cell in the colours of the moment
    // (see computeImage). A refusal shows its message and leaves the image as it was.
    RunOutcome run(const Settings& settings)
    {
        ModelState& s = state();
        if (showIfRefused(m_kind.validate(settings, s)))
            return RunOutcome::Refused;
        CellImage image(settings.*m_kind.domain, m_kind.cycleCount(settings), cellColoursOf(s));
        m_lastRun = settings;
        const NameTable& names = s.*m_kind.axisNames;
        return computeImage(std::move(image), nameIn(names, settings.*m_kind.horizontal),
                            nameIn(names, settings.*m_kind.vertical), [&](CellImage& cells, ProgressSink& progress) {
                                return m_kind.compute(s, settings, cells, progress, DefaultLoopInterval);
                            });
    }

protected:
    BasinAnalysisWindow(const BasinImageConfig& config, const BasinImageKind<Settings>& kind)
        : BasinImageWindow(config), m_kind(kind)
    {
    }

private:
    // Nothing to compute again before the first run: refused without a word.
    RunOutcome rerun() override
    {
        if (!m_lastRun)
            return RunOutcome::Refused;
        const Settings settings = *m_lastRun;
        return run(settings);
    }

    BasinImageKind<Settings> m_kind;
    std::optional<Settings> m_lastRun;
};
