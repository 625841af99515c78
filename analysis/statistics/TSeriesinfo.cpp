// The statistics window: the value texts, the histogram and the picture commands.
#include "analysis/statistics/TSeriesinfo.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "analysis/statistics/HistogramCanvas.h"
#include "analysis/statistics/TVarSet.h"
#include "platform/BitmapFile.h"
#include "platform/DialogParts.h"
#include "platform/core/NumberText.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

// Shows the statistics of one model variable as texts beside a histogram, and saves or copies that
// view as an image. startRun stores the chosen settings, ComputeSeriesStats fills m_run from them,
// and ShowSeriesStats turns m_run into label texts and a histogram picture, so computing has to
// come before showing. The recompute branch repeats the same two steps with the stored settings.
// Each showing ends by fitting the group box and canvas to the texts and bringing the window to
// the front. The constants place everything in pixels.
constexpr QSize ClientSize(514, 318);
constexpr QRect GroupBoxPlace(296, 8, 209, 281);
constexpr int CaptionLeft = 16;
constexpr int ValueLeft = 144;
// 209 - 144 = 65 pixels, from the value column to the right edge of the group box.
constexpr int ValueWidth = GroupBoxPlace.width() - ValueLeft;
constexpr int TextHeight = 16;
// The least room right of a grown group box.
constexpr int GrownMargin = 4;
// The two standardised moments of a sample whose values are all the same.
const QString Undefined = QStringLiteral("undefined");

QString valueText(long double value) { return QString::fromStdString(formatFixed(value, 7, 6)); }

// An empty optional is a moment that has no value, so a word takes the place of a number.
QString valueText(const std::optional<long double>& value) { return value ? valueText(*value) : Undefined; }

}

TSeriesinfo::TSeriesinfo() : MervikWindow(QStringLiteral("Seriesinfo"), QStringLiteral("Series Information"))
{
    setFrameHints(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    canvas = new HistogramCanvas;
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->setFixedSize(ClientSize);
    // The group box is a child of the canvas, not of the layout, so it lies on the painted area
    // and is placed by hand.
    GroupBox1 = new QGroupBox(QStringLiteral("Statistics"), canvas);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(GroupBoxPlace);
    // Needs GroupBox1, which becomes the parent of the labels.
    buildValueTexts();

    MainMenu = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes its size from its contents and so follows when fitValueTexts changes the
    // canvas's fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(MainMenu);
    layout->addWidget(canvas);
    buildMenus();

    SaveDialog1.filter = QStringLiteral("Bitmap file (*.bmp)");
    SaveDialog1.defaultSuffix = QStringLiteral("bmp");

    // Tied to the window being visible; the action recomputes with the stored settings and then
    // shows the result.
    setRecomputeBranch(
        RecomputeBranch::Statistics, [this](int) { return isVisible(); },
        [this] {
            ComputeSeriesStats();
            ShowSeriesStats();
        });
}

void TSeriesinfo::buildValueTexts()
{
    // One line of the group box. The value field is the address of a label member, so that the
    // loop below can both create the label and store it in the window.
    struct Row {
        int top;
        const char* caption;
        QLabel** value;
        const char* name;
        const char* initial;
    };
    const Row rows[] = {
        {32, "Series", &Series, "Series", "x [1]"},
        {64, "Number of Data points", &sample, "sample", "0"},
        {88, "Mean", &mean, "mean", "0"},
        {112, "Median", &Median, "Median", "0"},
        {136, "Maximum", &Maximum, "Maximum", "0"},
        {160, "Minimum", &Minimum, "Minimum", "0"},
        {184, "Standard Deviation", &StdDev, "StdDev", "0"},
        {208, "Variance", &Variance, "Variance", "0"},
        {232, "Skewness", &Skewness, "Skewness", "0"},
        {256, "Kurtosis", &Kurtosis, "Kurtosis", "0"},
    };
    for (const Row& row : rows) {
        auto* caption = new QLabel(QString::fromLatin1(row.caption), GroupBox1);
        caption->setGeometry(CaptionLeft, row.top, ValueLeft - CaptionLeft, TextHeight);
        auto* value = new QLabel(QString::fromLatin1(row.initial), GroupBox1);
        value->setObjectName(QString::fromLatin1(row.name));
        value->setGeometry(ValueLeft, row.top, ValueWidth, TextHeight);
        *row.value = value;
    }
}

// Takes the widest value text as the width of all value labels, then sizes the group box and the
// canvas to suit. It measures the texts as they stand, so it has to run after they are set.
void TSeriesinfo::fitValueTexts()
{
    const QList<QLabel*> values{Series, sample, mean, Median, Maximum, Minimum, StdDev, Variance, Skewness, Kurtosis};
    // Starting from the base width each time lets the box and window shrink again when shorter
    // values follow long ones.
    int width = ValueWidth;
    for (const QLabel* value : values)
        width = std::max(width, value->fontMetrics().horizontalAdvance(value->text()));
    for (QLabel* value : values)
        value->resize(width, TextHeight);
    // The group box grows to the right for values that need it, into the window's margin
    // first, then with the window; the histogram keeps its place.
    const int groupWidth = GroupBoxPlace.width() + width - ValueWidth;
    // With values 90 pixels wide the box becomes 209 + 90 - 65 = 234, and the canvas 296 + 234 + 4
    // = 534 instead of 514. Up to a width of 70 the canvas keeps its 514.
    GroupBox1->resize(groupWidth, GroupBoxPlace.height());
    canvas->setFixedSize(std::max(ClientSize.width(), GroupBoxPlace.left() + groupWidth + GrownMargin),
                         ClientSize.height());
}

void TSeriesinfo::buildMenus()
{
    auto item = [this](QMenu* menu, const QString& caption, const char* name, void (TSeriesinfo::*handler)()) {
        return namedMenuItem(menu, caption, name, [this, handler] { (this->*handler)(); });
    };
    QMenu* file = MainMenu->addMenu(QStringLiteral("&File"));
    Saveas1 = item(file, QStringLiteral("&Save as..."), "Saveas1", &TSeriesinfo::Saveas1Click);
    Close1 = item(file, QStringLiteral("&Close"), "Close1", &TSeriesinfo::Close1Click);
    QMenu* edit = MainMenu->addMenu(QStringLiteral("&Edit"));
    ViewParameters1 =
        item(edit, QStringLiteral("&Parameters..."), "ViewParameters1", &TSeriesinfo::ViewParameters1Click);
    Settings2 = item(edit, QStringLiteral("&Settings..."), "Settings2", &TSeriesinfo::Settings2Click);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // The context menu's entries call the same handlers as those of the Edit menu, so both ways
    // behave alike.
    parameter = item(PopupMenu2, QStringLiteral("&Parameters..."), "parameter", &TSeriesinfo::ViewParameters1Click);
    settings = item(PopupMenu2, QStringLiteral("&Settings..."), "settings", &TSeriesinfo::Settings2Click);
    PopupMenu2->addSeparator();
    CopyBMP = item(PopupMenu2, QStringLiteral("Copy to Clipboard as &BMP"), "CopyBMP", &TSeriesinfo::CopyBMPClick);
    // With this policy Qt only emits a signal with the position. That position is relative to the
    // canvas, while popup wants screen coordinates, hence the mapping.
    canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(canvas->mapToGlobal(at)); });
}

// Stores the settings before computing, the variable in the shared model state and the other two
// in the window, so that later recomputes use them again.
void TSeriesinfo::startRun(const SeriesStatsSettings& settings)
{
    state().StatVarIndex = settings.variable;
    StatPoints = settings.points;
    StatTransient = settings.transient;
    ComputeSeriesStats();
    ShowSeriesStats();
}

RunOutcome TSeriesinfo::ComputeSeriesStats()
{
    ModelState& s = state();
    // The stored index may no longer suit the model. The corrected one is written back, because
    // ShowSeriesStats reads the name from the same field.
    s.StatVarIndex = statVariableOrFirst(s.StatVarIndex, s);
    m_run = computeSeriesStats(s, {s.StatVarIndex, StatPoints, StatTransient});
    return m_run.failed ? RunOutcome::Failed : RunOutcome::Completed;
}

void TSeriesinfo::ShowSeriesStats()
{
    const ModelState& s = state();
    const int slot = s.StatVarIndex;
    // The range check keeps the index inside the names array; outside 1 to MaxSlots the text is
    // empty.
    Series->setText(slot >= 1 && slot <= MaxSlots ? QString::fromStdString(s.VariableNames[slot]) : QString());
    // The number of points in the sample itself, not the number asked for in StatPoints.
    sample->setText(QString::number(m_run.sample.size()));
    if (const std::optional<SeriesStatistics>& stats = m_run.statistics) {
        mean->setText(valueText(stats->mean));
        Median->setText(valueText(stats->median));
        Maximum->setText(valueText(stats->maximum));
        Minimum->setText(valueText(stats->minimum));
        StdDev->setText(valueText(stats->stdDev));
        Variance->setText(valueText(stats->variance));
        Skewness->setText(valueText(stats->skewness));
        Kurtosis->setText(valueText(stats->kurtosis));
        const int n = static_cast<int>(m_run.sample.size());
        // Hands the canvas's own text measurement to the layout, so that the room kept for a label
        // is the room it takes when painted.
        const auto labelWidth = [this](const std::string& text) { return canvas->labelWidth(text); };
        // Calling front and back requires a sample that is not empty, so this must stay in the
        // branch where statistics exist. The failure flag goes along, so a histogram can appear
        // with the overflow mark over it.
        canvas->showPicture(
            histogramPicture(m_run.counts, n, m_run.sample.front(), m_run.sample.back(), labelWidth), m_run.failed);
    } else {
        // Without statistics the eight numbers go blank rather than keep those of an earlier run;
        // the series name and the sample size stay.
        for (QLabel* number : {mean, Median, Maximum, Minimum, StdDev, Variance, Skewness, Kurtosis})
            number->clear();
        // No histogram is painted, but the overflow mark still is if the run failed.
        canvas->showPicture(std::nullopt, m_run.failed);
    }
    // Placed after both branches, since cleared texts may let the window shrink as well.
    fitValueTexts();
    showInFront(*this);
}

// Grabbing a widget renders its children too, so the image holds the histogram and the statistics
// box, but not the menu bar, which lies outside the canvas.
QImage TSeriesinfo::picture() { return canvas->grab().toImage(); }

void TSeriesinfo::Close1Click() { close(); }

void TSeriesinfo::ViewParameters1Click() { openParameters(KeepRecomputeCode); }

void TSeriesinfo::Settings2Click() { showInFront(*forms().VarSet); }

void TSeriesinfo::Saveas1Click()
{
    // Set at each call, so the dialog starts in the current working folder even if that has
    // changed.
    SaveDialog1.initialFolder = QString::fromStdString(state().WorkDir);
    const std::optional<FileChoice> choice = ui().saveFile(SaveDialog1);
    // No choice means the dialog was cancelled, and nothing is written.
    if (!choice)
        return;
    // The image is taken only now, after the dialog, so it shows the canvas as it is when saving.
    writeBitmapFile(choice->fileName, picture());
}

void TSeriesinfo::CopyBMPClick() { QGuiApplication::clipboard()->setImage(picture()); }

void TSeriesinfo::formClose() { EnableAllWindows(); }
