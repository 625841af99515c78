// The shared frame of the line-plot windows and its family of commands.
#include "analysis/plot/LinePlotWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "analysis/plot/PlotColours.h"
#include "analysis/plot/PlotHelpers.h"
#include "output/SeriesFile.h"
#include "output/Tprintform.h"
#include "output/TTSEPSform.h"
#include "platform/BitmapFile.h"
#include "platform/Command.h"
#include "platform/metafile/Metafile.h"
#include "platform/core/NumberText.h"
#include "platform/plot/PlotWidget.h"
#include "platform/StatusPanel.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/WindowSwitch.h"

namespace {

// The MultiPlot series' colours, which their items' glyphs show.
const std::array<QColor, MultiPlotState::SeriesCount> SeriesColours{
    QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 0, 255), QColor(0, 0, 128)};

// Edge of the square menu glyphs. The rectangle drawn in one starts at 3 and is 20 - 7 = 13 wide,
// and its one-pixel outline adds one more pixel, so it covers pixels 3 to 16 and leaves 3 free on
// each side.
const QSize GlyphSize(20, 20);
// A minimum, taken separately for width and height: a size hint of 70 x 20 gives a label of 70 x
// 23.
const QSize OverflowLabelSize(65, 23);
constexpr int OverflowFontPixels = 16;
constexpr int MouseDigits = 8;
constexpr int RangeDigits = 15;

QIcon glyph(const QColor& colour)
{
    QPixmap pixmap(GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    painter.drawRect(QRect(QPoint(3, 3), GlyphSize - QSize(7, 7)));
    return QIcon(pixmap);
}

QLabel* overflowLabel(QWidget* parent, bool border)
{
    auto* label = new QLabel(QStringLiteral("Overflow"), parent);
    label->setObjectName(QStringLiteral("label1"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(OverflowFontPixels);
    font.setBold(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    colours.setColor(QPalette::Window, Qt::white);
    label->setPalette(colours);
    // A QLabel does not fill its background by default. The label lies over the graph, so without
    // this the white set above would not show and the curves would run through the text.
    label->setAutoFillBackground(true);
    if (border)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Wider than designed where the font that stands in for Times New Roman needs it.
    label->setFixedSize(OverflowLabelSize.expandedTo(label->sizeHint()));
    // Hidden until the first Plot, which shows or hides it by ComputationAborted.
    label->hide();
    return label;
}

// An end of an axis range for the EPS dialog. The series files carry ten decimals, so a
// point at the end of the range may be written just beyond its 15-digit text, and
// gnuplot would leave it out (a period-2 orbit would draw nothing): the end then takes
// the file's own text of that value.
enum class RangeEnd { Lower, Upper };

// Gives the 15-digit text unless the file's text of the same value lies outside it. For 2/3 as an
// upper end, the file's 0.6666666667 is above 0.666666666666667, so the file's text is used. As a
// lower end the same value keeps its 15 digits, because the point is then inside the range.
QString rangeText(double value, RangeEnd end)
{
    const std::string general = formatGeneral(value, RangeDigits);
    std::string written = formatSeriesValue(value);
    const std::optional<long double> shown = tryParseReal(general);
    const std::optional<long double> inFile = tryParseReal(written);
    // Compares the two texts read back, not the double itself, because the texts are what gnuplot
    // will read. If either one cannot be read as a number, the 15-digit text is used.
    const bool pointOutside = shown && inFile && (end == RangeEnd::Lower ? *inFile < *shown : *inFile > *shown);
    if (!pointOutside)
        return QString::fromStdString(general);
    if (written.find('E') != std::string::npos) {
        // The exponent form of large values: its zeros are the exponent's, and its
        // leading blank only holds the sign's place.
        if (written.front() == ' ')
            written.erase(0, 1);
        return QString::fromStdString(written);
    }
    // Only for text with a decimal point: a whole number such as 100 would lose its own zeros
    // here. An upper end of 1.99999999999 is written as 2.0000000000, which becomes "2." here and
    // "2" once the point is dropped.
    written.erase(written.find_last_not_of('0') + 1);
    if (written.back() == '.')
        written.pop_back();
    return QString::fromStdString(written);
}

}

// Builds the client area first, then the menus, then the connections. The configuration is copied,
// so the caller's object need not outlive the call. WorkDir is read once here for the windows
// whose picture folder does not follow it.
LinePlotWindow::LinePlotWindow(const LinePlotConfig& config)
    : MervikWindow(config.objectName, config.caption), m_config(config),
      m_fixedPictureFolder(QString::fromStdString(state().WorkDir))
{
    // The window starts disabled and its child widgets with it, so the menu bar and the graph take
    // no input until the window is enabled.
    setEnabled(false);

    auto* client = new QWidget(this);
    graph = new PlotWidget(client);
    graph->setObjectName(QStringLiteral("graph"));
    StatusBar1 = new QStatusBar(client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // At least two widths are needed: the mouse position goes into panels 0 and 1 without a check
    // of the index.
    for (int width : m_config.statusPanelWidths) {
        auto* panel = new StatusPanel(width, StatusBar1);
        StatusBar1->addWidget(panel);
        m_statusPanels.push_back(panel);
    }
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(graph, 1);
    clientLayout->addWidget(StatusBar1);
    // Placed by Plot over the graph, not by the layout.
    label1 = overflowLabel(client, m_config.overflowLabelBorder);

    menuBar = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);

    // Has to come before buildMultiPlot, so that MultiPlot stands after File and Edit in the menu
    // bar, and before setPopupMenu, which needs the finished PopupMenu.
    buildMenus();
    if (m_config.multiPlot)
        buildMultiPlot();
    graph->setPopupMenu(PopupMenu);
    connect(graph, &PlotWidget::mouseMoved, this,
            [this](QPointF value) { runCommand([&] { graphMouseMove(value); }); });
    // The configured size excludes the menu bar, so its height is added, and it is asked for only
    // now that the bar has its menus. The window is still hidden, so this resize does not draw.
    resize(m_config.clientSize + QSize(0, menuBar->sizeHint().height()));
}

QAction* LinePlotWindow::addItem(QMenu* menu, const QString& caption, const QString& name,
                                 std::function<void()> handler)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    bindCommand(item, std::move(handler));
    return item;
}

// The handler is moved into the connection and lives as long as that does. The checked flag that
// triggered carries is dropped; a handler that needs it asks the item.
void LinePlotWindow::bindCommand(QAction* item, std::function<void()> handler)
{
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { runCommand(handler); });
}

void LinePlotWindow::buildMenus()
{
    const LinePlotItemNames& names = m_config.names;
    fileMenu = menuBar->addMenu(QStringLiteral("&File"));
    saveDataItem = addItem(fileMenu, QStringLiteral("Save &Data As..."), names.saveData, [this] { SaveDataAs1Click(); });
    fileMenu->addSeparator();
    saveAsItem = addItem(fileMenu, QStringLiteral("&Save As..."), names.saveAs, [this] { SaveAsBitmap1Click(); });
    createEpsItem = addItem(fileMenu, m_config.createEpsCaption, names.createEps, [this] { CreateEPS1Click(); });
    fileMenu->addSeparator();
    printItem = addItem(fileMenu, m_config.printCaption, names.print, [this] { Print1Click(); });
    fileMenu->addSeparator();
    closeItem = addItem(fileMenu, QStringLiteral("&Close"), names.close, [this] { Close1Click(); });
    editMenu = menuBar->addMenu(QStringLiteral("&Edit"));

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(names.popupMenu);
    // This separator marks where the window's own commands end. addWindowCommand inserts each one
    // just before it, so they stay above Edit Graph in the order in which they were added.
    m_popupWindowCommandsEnd = PopupMenu->addSeparator();
    QMenu* editGraph = PopupMenu->addMenu(QStringLiteral("&Edit Graph"));
    backgroundColourItem = addItem(editGraph, QStringLiteral("Change &BackgroundColor"), names.backgroundColour,
                                   [this] { ChangeBackgroundcolor2Click(); });
    lineColourItem = addItem(editGraph, QStringLiteral("Change &LineColor"), names.lineColour, [this] { Change1Click(); });
    gridItem = addItem(editGraph, QStringLiteral("Show &Grid"), names.grid, [this] { ShowGrid2Click(); });
    gridItem->setCheckable(true);
    PopupMenu->addSeparator();
    copyBitmapItem = addItem(PopupMenu, QStringLiteral("Copy to Clipboard as &BMP"), names.copyBitmap,
                             [this] { CopytoClipboard1Click(); });
    copyMetafileItem = addItem(PopupMenu, QStringLiteral("Copy to Clipboard as &WMF"), names.copyMetafile,
                               [this] { CopytoClipboardasWMF1Click(); });
}

// Makes the items without captions and fills these in at the end, because updateMultiPlotCaptions
// goes through all five items and needs each of them to exist.
void LinePlotWindow::buildMultiPlot()
{
    multiPlotMenu = menuBar->addMenu(QStringLiteral("&MultiPlot"));
    for (int index = 1; index <= MultiPlotState::SeriesCount; ++index) {
        const QColor& colour = SeriesColours[static_cast<unsigned>(index - 1)];
        QAction* item = addItem(multiPlotMenu, QString(), QStringLiteral("button%1").arg(index),
                                [this, index] { buttonClick(index); });
        item->setIcon(glyph(colour));
        m_items[static_cast<unsigned>(index - 1)] = item;
        // Hollow one-pixel crosses in the series' colour, no line, until a run sets them.
        PlotSeries& line = series(index);
        line.setLineAttr(LineAttr{colour, Qt::SolidLine, 1, false});
        line.setPointAttr(PointAttr{ptCross, 1, 1, colour, bsClear, true});
    }
    // Stands in for the current item while no series is current, so that button() has an item to
    // return in a MultiPlot window. It has no handler.
    m_dummyItem = multiPlotMenu->addAction(QStringLiteral("Dummy"));
    m_dummyItem->setVisible(false);
    m_dummyItem->setEnabled(false);
    updateMultiPlotCaptions();
}

void LinePlotWindow::addWindowCommand(const QString& caption, const QString& editItemName,
                                      const QString& popupItemName, std::function<void()> handler, PopupItem popup)
{
    addWindowCommand(caption, editItemName, caption, popupItemName, std::move(handler), popup);
}

// The handler is used twice: the Edit item gets a copy, and only the pop-up item, which comes
// last, may take it by move. With WithoutAction the pop-up item is still inserted, but nothing is
// connected to it.
void LinePlotWindow::addWindowCommand(const QString& editCaption, const QString& editItemName,
                                      const QString& popupCaption, const QString& popupItemName,
                                      std::function<void()> handler, PopupItem popup)
{
    addItem(editMenu, editCaption, editItemName, handler);
    auto* popupItem = new QAction(popupCaption, PopupMenu);
    popupItem->setObjectName(popupItemName);
    if (popup == PopupItem::SameCommand)
        bindCommand(popupItem, std::move(handler));
    PopupMenu->insertAction(m_popupWindowCommandsEnd, popupItem);
}

// An index outside the panels throws std::out_of_range. A negative one does too, since the cast
// turns it into a huge number.
QString LinePlotWindow::statusPanel(int index) const
{
    return m_statusPanels.at(static_cast<std::size_t>(index))->text();
}

void LinePlotWindow::setStatusPanel(int index, const QString& text)
{
    m_statusPanels.at(static_cast<std::size_t>(index))->setText(text);
}

// Always gives a series to draw on: the spare one stands in while a MultiPlot window has no
// current series, or while another window has not yet called setDrawnSeries.
PlotSeries& LinePlotWindow::drawnSeries()
{
    if (m_config.multiPlot)
        return *data();
    return m_drawnSeries ? *m_drawnSeries : m_spareSeries;
}

PlotSeries* LinePlotWindow::data()
{
    const int current = m_multiPlot.current();
    return current >= 1 ? &series(current) : &m_spareSeries;
}

QAction* LinePlotWindow::button() const
{
    const int current = m_multiPlot.current();
    return current >= 1 ? multiPlotItem(current) : m_dummyItem;
}

// Empties the series before their state changes and writes the captions last, from the new state.
// The spare series is left alone.
void LinePlotWindow::resetMultiPlot(bool allItems)
{
    for (PlotSeries& line : m_series)
        line.clear();
    m_multiPlot.reset(allItems);
    updateMultiPlotCaptions();
}

void LinePlotWindow::markCurrentInUse()
{
    m_multiPlot.markCurrentInUse();
    updateMultiPlotCaptions();
}

void LinePlotWindow::makeFirstSeriesCurrent()
{
    m_multiPlot.makeFirstCurrent();
    updateMultiPlotCaptions();
}

// For MultiPlot windows only: the item pointers are null until buildMultiPlot has set them. Call
// it after every change of m_multiPlot, since the captions do not follow the state by themselves.
void LinePlotWindow::updateMultiPlotCaptions()
{
    for (int index = 1; index <= MultiPlotState::SeriesCount; ++index)
        multiPlotItem(index)->setText(QString::fromLatin1(multiPlotCaption(m_multiPlot.inUse(index))));
}

void LinePlotWindow::resizeEvent(QResizeEvent* event)
{
    MervikWindow::resizeEvent(event);
    // Plot makes its window visible, so a resize of a hidden window must not get that far, or it
    // would bring the window up.
    if (isVisible())
        runCommand([this] { FormResize(); });
}

// Also puts the "Overflow" label back in its place, which depends on the outer size. For a window
// of 600 x 400 and a label of 65 x 23, its left edge is at 300 - 65 = 235 and its top at 200 - 65
// - 23 = 112.
void LinePlotWindow::FormResize() { Plot(*label1, *graph, drawnSeries(), *this); }

void LinePlotWindow::Close1Click() { close(); }

void LinePlotWindow::Print1Click()
{
    // Rendered directly: the user's clipboard stays as it was.
    PrintHandOver handOver;
    handOver.source = m_config.printSource;
    handOver.picture = graph->toPicture();
    handOver.preview = graph->toImage();
    handOver.labels = defaultPrintLabels(m_config.printSource, state());
    forms().printform->printFrom(handOver);
}

void LinePlotWindow::CopytoClipboard1Click() { QGuiApplication::clipboard()->setImage(graph->toImage()); }

void LinePlotWindow::CopytoClipboardasWMF1Click()
{
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(pictureMimeData(graph->toPicture(), graph->size()));
}

void LinePlotWindow::SaveAsBitmap1Click()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Bitmap file (*.bmp);;Enhanced Metafile (*.emf);;Windows Metafile (*.wmf)");
    request.defaultSuffix = m_config.pictureSuffix;
    request.initialFolder =
        m_config.pictureFolderFollowsWorkDir ? QString::fromStdString(state().WorkDir) : m_fixedPictureFolder;
    // Filters count from 1 in the order of the filter text: 1 is BMP, 2 EMF and 3 WMF. The switch
    // below goes by the filter chosen, not by the suffix of the file name, and any other index
    // writes a bitmap.
    request.filterIndex = 1;
    const std::optional<FileChoice> choice = ui().saveFile(request);
    if (!choice)
        return;
    // Each format is rendered straight into its file, never through the clipboard.
    switch (choice->filterIndex) {
    case 2:
        writeEmfFile(choice->fileName, graph->toPicture(), graph->size());
        break;
    case 3:
        writeWmfFile(choice->fileName, graph->toPicture(), graph->size());
        break;
    default:
        writeBitmapFile(choice->fileName, graph->toImage());
        break;
    }
}

// The choice stays in the shared dialog, where Plot reads the background. This graph gets the
// colour here, the other plot windows when they next draw themselves with Plot.
void LinePlotWindow::ChangeBackgroundcolor2Click()
{
    ColorDialog& dialog = plotColours().GraphBGC;
    if (!dialog.execute())
        return;
    graph->setColor(dialog.Color);
    graph->setFieldColor(dialog.Color);
}

void LinePlotWindow::Change1Click()
{
    ColorDialog& dialog = plotColours().GraphLC;
    if (!dialog.execute())
        return;
    PlotSeries& line = drawnSeries();
    // The attributes are read, changed and written back whole, so that the line's width, style and
    // visibility and the marker's kind and size stay as the last run left them.
    LineAttr lineAttr = line.lineAttr();
    lineAttr.color = dialog.Color;
    line.setLineAttr(lineAttr);
    PointAttr marker = line.pointAttr();
    marker.brushColor = dialog.Color;
    line.setPointAttr(marker);
}

void LinePlotWindow::ShowGrid2Click()
{
    // The item has already inverted its check mark.
    const bool shown = gridItem->isChecked();
    graph->leftAxis().setGridVisible(shown);
    graph->bottomAxis().setGridVisible(shown);
}

void LinePlotWindow::graphMouseMove(QPointF value)
{
    m_statusPanels[0]->setText(QString::fromStdString(formatGeneral(value.x(), MouseDigits)));
    m_statusPanels[1]->setText(QString::fromStdString(formatGeneral(value.y(), MouseDigits)));
}

void LinePlotWindow::plotComputation(PlotSeries& series)
{
    // Only a fresh computation empties the panels. FormResize calls Plot directly and keeps the
    // coordinates shown.
    forgetMousePosition();
    Plot(*label1, *graph, series, *this);
}

void LinePlotWindow::forgetMousePosition()
{
    m_statusPanels[0]->clear();
    m_statusPanels[1]->clear();
}

// The pointers lead into the window's own series, so the list must not outlive the window. With
// series 1 and 3 in use it has two entries, titled with 1 and 3, not 1 and 2.
std::vector<SavedSeries> LinePlotWindow::seriesToSave() const
{
    if (!m_config.multiPlot)
        return m_savedSeries;
    std::vector<SavedSeries> saved;
    for (int index = 1; index <= MultiPlotState::SeriesCount; ++index) {
        if (m_multiPlot.inUse(index))
            saved.push_back({QStringLiteral("Indicate File to Save Series %1").arg(index),
                             &m_series[static_cast<unsigned>(index - 1)]});
    }
    return saved;
}

void LinePlotWindow::SaveDataAs1Click()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Data file (*.dat)");
    request.defaultSuffix = QStringLiteral("dat");
    request.initialFolder = QString::fromStdString(state().WorkDir);
    // One dialog for each series. Cancelling one skips that series only and goes on to the next;
    // with an empty list no dialog opens.
    for (const SavedSeries& saved : seriesToSave()) {
        request.title = saved.title;
        if (const std::optional<FileChoice> choice = ui().saveFile(request))
            SaveSeriesToFile(choice->fileName.toStdString(), *saved.series);
    }
}

// A MultiPlot window hands over all five series, whether in use or not, so that a series keeps its
// slot. In other windows a slot that was never set is null.
std::array<const PlotSeries*, 5> LinePlotWindow::epsSeries() const
{
    if (m_config.multiPlot)
        return {&m_series[0], &m_series[1], &m_series[2], &m_series[3], &m_series[4]};
    return m_epsSeries;
}

void LinePlotWindow::CreateEPS1Click()
{
    EpsHandOver handOver;
    handOver.kind = m_config.epsKind;
    handOver.series = epsSeries();
    handOver.minX = rangeText(graph->bottomAxis().min(), RangeEnd::Lower);
    handOver.maxX = rangeText(graph->bottomAxis().max(), RangeEnd::Upper);
    handOver.minY = rangeText(graph->leftAxis().min(), RangeEnd::Lower);
    handOver.maxY = rangeText(graph->leftAxis().max(), RangeEnd::Upper);
    forms().TSEPSform->ShowTSEPSForm(handOver);
}

// click() has already changed the state when the cases run, so after a removal index still names
// the removed series, while data() may be another one.
void LinePlotWindow::buttonClick(int index)
{
    switch (m_multiPlot.click(index)) {
    case MultiPlotState::Click::Added:
        // Before the hook, so that the menu already shows the new state while multiPlotAdd works.
        // This case returns at once, as its captions are done.
        updateMultiPlotCaptions();
        multiPlotAdd();
        return;
    case MultiPlotState::Click::Removed:
        series(index).clear();
        break;
    case MultiPlotState::Click::RemovedAndCurrentReset:
        series(index).clear();
        // The hook runs once the removed series is empty and before the captions are written, so
        // they also show what it changes in the MultiPlot state.
        multiPlotCurrentReset();
        break;
    }
    updateMultiPlotCaptions();
}
