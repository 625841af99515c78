// The shared frame of the basin windows and its commands.
#include "analysis/image/BasinImageWindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/image/BasinSettingsDialog.h"
#include "analysis/image/core/ImageFiles.h"
#include "analysis/image/WinColours.h"
#include "output/TBasEPSform.h"
#include "output/Tprintform.h"
#include "platform/BitmapFile.h"
#include "platform/Command.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "platform/StatusPanel.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/ProgressScope.h"
#include "shell/TParameters.h"

namespace {

// The image control as designed, and the status bar below it.
const QSize DesignedImageControl(450, 450);
constexpr int StatusBarHeight = 19;
const int StatusPanelWidths[] = {100, 100, 50};

// The frame's margins around the cells inside the image control.
constexpr int MarginLeft = 50;
constexpr int MarginTop = 20;
constexpr int MarginRight = 30;
constexpr int MarginBottom = 35;

// How often a visible window shows the cells done so far while they are computed: every
// CellsSoFarInterval milliseconds, and large images less often, so that drawing them
// takes at most a tenth of the time.
constexpr int CellsSoFarInterval = 200;
constexpr int CellsSoFarShare = 10;

constexpr int MouseDigits = 8;
constexpr int RangeDigits = 15;

QString generalText(long double value, int digits) { return QString::fromStdString(formatGeneral(value, digits)); }

}

ImageControl::ImageControl()
{
    setObjectName(QStringLiteral("Image1"));
    // Without tracking, Qt reports moves only while a mouse button is held, and the status bar
    // would not follow the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // control itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture may be missing or smaller than the control, for instance before the first
    // drawing; the white fill covers what it leaves open.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_picture);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

BasinImageWindow::BasinImageWindow(const BasinImageConfig& config)
    : MervikWindow(config.objectName, config.caption), m_config(config),
      m_pictureFolder(QString::fromStdString(state().WorkDir))
{
    setEnabled(false);
    Image1 = new ImageControl;
    Image1->setFont(imageAxisFont(font()));
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(StatusBarHeight);
    for (int width : StatusPanelWidths) {
        auto* panel = new StatusPanel(width, StatusBar1);
        StatusBar1->addWidget(panel);
        m_statusPanels.push_back(panel);
    }
    menuBar = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(Image1, 1);
    layout->addWidget(StatusBar1);
    buildMenus();
    connect(Image1, &ImageControl::mouseMoved, this,
            [this](QPoint position) { runCommand([&] { Image1MouseMove(position); }); });
    // Only computeImage starts and stops this timer, so it ticks during a computation and at no
    // other time.
    m_cellsSoFarTimer = new QTimer(this);
    connect(m_cellsSoFarTimer, &QTimer::timeout, this, [this] { runCommand([this] { showCellsSoFar(); }); });

    resize(DesignedImageControl.width(),
           menuBar->sizeHint().height() + DesignedImageControl.height() + StatusBarHeight);
    // Lays the controls out now instead of at the first show, so that imageControlSize has a real
    // size to give when a settings dialog is filled while this window is still hidden.
    layout->activate();

    // settingsDialog and rerun are pure virtual here. They are called from inside these lambdas,
    // after construction, and must not be called directly in this constructor, where the derived
    // class does not exist yet.
    for (const char* item : m_config.commandItems)
        mainWindowLink().bindCommand({item}, [this] { settingsDialog().fill(); });
    // Both conditions must hold: the code belongs to this kind of window, and the window is
    // visible. A hidden window keeps its old image when the parameters change.
    setRecomputeBranch(
        m_config.recomputeBranch, [this](int code) { return code == m_config.recomputeCode && isVisible(); },
        [this] { rerun(); });
}

void BasinImageWindow::Parameters1Click() { openParameters(m_config.recomputeCode); }

void BasinImageWindow::PlotSettings1Click() { showInFront(settingsDialog()); }

QAction* BasinImageWindow::addItem(QMenu* menu, const QString& caption, const char* name,
                                   std::function<void()> handler)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    // Each menu item runs its handler through runCommand, as the mouse and timer handlers do; the
    // handler is moved into the connection and lives as long as that does.
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { runCommand(handler); });
    return item;
}

// Needs menuBar, which the constructor creates before this call.
void BasinImageWindow::buildMenus()
{
    fileMenu = menuBar->addMenu(QStringLiteral("&File"));
    SaveDataAs1 = addItem(fileMenu, QStringLiteral("Save &Data As..."), "SaveDataAs1", [this] { SaveDataAs1Click(); });
    fileMenu->addSeparator();
    SaveImage1 = addItem(fileMenu, m_config.saveAsCaption, "SaveImage1", [this] { SaveImage1Click(); });
    CreateEPS1 = addItem(fileMenu, QStringLiteral("Create &EPS..."), "CreateEPS1", [this] { CreateEPS1Click(); });
    fileMenu->addSeparator();
    Print1 = addItem(fileMenu, m_config.printCaption, "Print1", [this] { Print1Click(); });
    fileMenu->addSeparator();
    Close1 = addItem(fileMenu, m_config.closeCaption, "Close1", [this] { Close1Click(); });
    if (m_config.separatorAfterClose)
        fileMenu->addSeparator();
    editMenu = menuBar->addMenu(QStringLiteral("&Edit"));
    Parameters1 = addItem(editMenu, m_config.parametersCaption, "Parameters1", [this] { Parameters1Click(); });
    PlotSettings1 = addItem(editMenu, QStringLiteral("Settings..."), "PlotSettings1", [this] { PlotSettings1Click(); });
}

QString BasinImageWindow::statusPanel(int index) const
{
    // A negative index turns into a huge unsigned one, so at() throws for it just as for an index
    // past the last panel.
    return m_statusPanels.at(static_cast<std::size_t>(index))->text();
}

QSize BasinImageWindow::imageControlSize() const { return Image1->size(); }

RunOutcome BasinImageWindow::computeImage(CellImage image, const QString& horizontalTitle,
                                          const QString& verticalTitle,
                                          const std::function<bool(CellImage&, ProgressSink&)>& compute)
{
    // QImage reports a failed allocation by being null rather than by throwing. The bitmap is a
    // local until that is checked, so the previous image and its bitmap survive a refusal
    // together.
    QImage bitmap(image.columns(), image.rows(), QImage::Format_RGB32);
    if (bitmap.isNull())
        throw CommandError(notEnoughMemoryMessage(image.columns(), image.rows()));
    m_image.emplace(std::move(image));
    m_cellBitmap = std::move(bitmap);
    m_horizontalTitle = horizontalTitle;
    m_verticalTitle = verticalTitle;
    // A new QImage has undefined pixels; this gives them the colours of the blank cells before
    // anything can draw the bitmap.
    paintCellBitmap();
    // Shared by the normal and the throwing path. m_computing is cleared first, so that FormResize
    // does not repeat the cell painting done just before it.
    const auto computationOver = [this] {
        m_computing = false;
        m_cellsSoFarTimer->stop();
        paintCellBitmap();
        FormResize();
    };
    m_computing = true;
    m_cellsSoFarTimer->setInterval(CellsSoFarInterval);
    m_cellsSoFarTimer->start();
    bool completed = false;
    try {
        // The progress scope ends with the try block, on an exception too, so it is gone before
        // computationOver draws the final picture.
        ProgressScope progress;
        completed = compute(*m_image, progress);
    } catch (...) {
        computationOver();
        throw;
    }
    computationOver();
    settingsDialog().hide();
    return completed ? RunOutcome::Completed : RunOutcome::Stopped;
}

void BasinImageWindow::showCellsSoFar()
{
    if (!isVisible())
        return;
    QElapsedTimer drawing;
    drawing.start();
    FormResize();
    // The next wait is ten times the drawing just measured, but at least the fixed interval: a
    // drawing of 50 ms gives 500 ms, one of 10 ms gives 200 ms.
    m_cellsSoFarTimer->setInterval(
        std::max(CellsSoFarInterval, CellsSoFarShare * static_cast<int>(drawing.elapsed())));
}

// Rewrites every pixel of m_cellBitmap from the cells. m_image must hold an image and the bitmap
// must have its columns and rows; computeImage sets the two together.
void BasinImageWindow::paintCellBitmap()
{
    // One colour per class, looked up for every cell.
    QRgb colours[MaxCycles - NotComputed + 1];
    // NotComputed is the lowest class, so subtracting it makes the indices start at 0; the same
    // shift is needed when a cell is looked up below.
    for (int cls = NotComputed; cls <= MaxCycles; ++cls)
        colours[cls - NotComputed] = qRgbOf(m_image->classColour(static_cast<CellClass>(cls)));
    for (int py = 0; py < m_image->rows(); ++py) {
        // The cast relies on Format_RGB32, which stores one 32-bit QRgb per pixel; another bitmap
        // format would break this loop.
        auto* line = reinterpret_cast<QRgb*>(m_cellBitmap.scanLine(py));
        for (int px = 0; px < m_image->columns(); ++px)
            line[px] = colours[m_image->cellClass(px, py) - NotComputed];
    }
}

void BasinImageWindow::FormResize()
{
    // The cells change only while a computation runs. Afterwards the bitmap is final, and a resize
    // merely stretches it again.
    if (m_computing)
        paintCellBitmap();
    const QSize control = Image1->size();
    QImage picture(control.width() + 1, control.height() + 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // For a control of 450 by 450 the frame runs from (50, 20) to (420, 415), so the cells are
    // stretched to 370 by 395 pixels whatever their number. Image1MouseMove reads the same
    // rectangle, which keeps its coordinates in step with the picture.
    m_imageRect = {MarginLeft, MarginTop, control.width() - MarginRight, control.height() - MarginBottom};
    const FrameRect& r = m_imageRect;
    if (m_image && r.right > r.left && r.bottom > r.top) {
        QPainter painter(&picture);
        painter.setFont(Image1->font());
        painter.drawImage(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), m_cellBitmap);
        const bool numbers = state().ShowAxisNumbers;
        drawAxisMarks(painter, horizontalImageAxis(r, m_horizontalTitle, m_image->DomainXMin, m_image->DomainXMax,
                                                   numbers));
        drawAxisMarks(painter, verticalImageAxis(r, m_verticalTitle, m_image->DomainYMin, m_image->DomainYMax,
                                                 numbers));
    }
    Image1->setPicture(picture);
}

void BasinImageWindow::resizeEvent(QResizeEvent* event)
{
    MervikWindow::resizeEvent(event);
    // A hidden window does not redraw for a resize.
    if (isVisible())
        runCommand([this] { FormResize(); });
}

void BasinImageWindow::Image1MouseMove(QPoint position)
{
    const FrameRect& r = m_imageRect;
    // Besides a missing image this catches a frame without width or height, which would make the
    // divisions below divide by zero.
    if (!m_image || r.right <= r.left || r.bottom <= r.top) {
        m_statusPanels[0]->clear();
        m_statusPanels[1]->clear();
        return;
    }
    const double xMin = static_cast<double>(m_image->DomainXMin);
    const double xMax = static_cast<double>(m_image->DomainXMax);
    const double yMin = static_cast<double>(m_image->DomainYMin);
    const double yMax = static_cast<double>(m_image->DomainYMax);
    // With the frame from 50 to 420 and a domain of 0 to 1, pixel 235 gives 0.5. Positions in the
    // margins are not clamped: pixel 13 gives -0.1.
    const double x = xMin + (xMax - xMin) * (position.x() - r.left) / (r.right - r.left);
    // Pixel rows grow downwards while the axis grows upwards, so the top of the frame stands for
    // DomainYMax and the bottom for DomainYMin.
    const double y = yMax + (yMin - yMax) * (position.y() - r.top) / (r.bottom - r.top);
    m_statusPanels[0]->setText(generalText(x, MouseDigits));
    m_statusPanels[1]->setText(generalText(y, MouseDigits));
}

void BasinImageWindow::SaveDataAs1Click()
{
    if (!m_image)
        return;
    FileDialogRequest request;
    request.filter = QStringLiteral("Data file (*.dat)");
    request.defaultSuffix = QStringLiteral("dat");
    request.initialFolder = QString::fromStdString(state().WorkDir);
    for (int cls = m_config.lowestSavedClass; cls <= m_image->CycleCount; ++cls) {
        request.title = QStringLiteral("Indicate File to Save Cycle# %1").arg(cls);
        const std::optional<FileChoice> choice = ui().saveFile(request);
        // Cancel ends the whole series, not just this class. Files chosen earlier are already
        // written and stay, since each is written before the next dialog opens.
        if (!choice)
            return;
        writeClassFile(choice->fileName.toStdString(), *m_image, static_cast<CellClass>(cls));
    }
}

void BasinImageWindow::SaveImage1Click()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("*.bmp (*.bmp)");
    request.defaultSuffix = QStringLiteral("bmp");
    // This folder was taken from WorkDir when the window was built, whereas Save Data reads
    // WorkDir at every click.
    request.initialFolder = m_pictureFolder;
    // Saves the picture as drawn, with axes and at the size of the control, not the bitmap of one
    // pixel per cell.
    if (const std::optional<FileChoice> choice = ui().saveFile(request))
        writeBitmapFile(choice->fileName, Image1->picture());
}

void BasinImageWindow::CreateEPS1Click()
{
    if (!m_image)
        return;
    // The hand-over carries only the ranges, as text, so the cells go into the data file before
    // the form opens.
    writeImageDataFile(state().imageDataFile(), *m_image);
    BasinEpsHandOver handOver;
    handOver.minX = generalText(m_image->DomainXMin, RangeDigits);
    handOver.maxX = generalText(m_image->DomainXMax, RangeDigits);
    handOver.minY = generalText(m_image->DomainYMin, RangeDigits);
    handOver.maxY = generalText(m_image->DomainYMax, RangeDigits);
    forms().BasEPSform->ShowBasEPSForm(handOver);
}

void BasinImageWindow::Print1Click()
{
    PrintHandOver handOver;
    handOver.source = PrintSource::TimePlot;
    handOver.bitmap = Image1->picture();
    handOver.printBitmap = true;
    handOver.preview = handOver.bitmap;
    handOver.labels = defaultPrintLabels(PrintSource::TimePlot, state());
    forms().printform->printFrom(handOver);
}

void BasinImageWindow::Close1Click()
{
    // Without an image cellImage returns null, and Save Data and Create EPS do nothing until the
    // next run. The settings of the last run are kept by BasinAnalysisWindow and are not cleared
    // here.
    m_image.reset();
    m_cellBitmap = QImage();
    close();
}

QString nameIn(const NameTable& names, int index)
{
    // Slots count from 1, so index 0, which the settings dialog's horizontalChoice and
    // verticalChoice return when nothing is selected, gives an empty name.
    return index >= 1 && index <= MaxSlots ? QString::fromStdString(names[index]) : QString();
}
