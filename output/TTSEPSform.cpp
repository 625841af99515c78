// The EPS dialog of the line plots: its controls, the reset from a plot window's
// hand-over, and Save As and Edit Plot through the gnuplot script.
#include "output/TTSEPSform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "output/EpsDialogParts.h"
#include "output/SeriesFile.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/core/Errors.h"
#include "platform/plot/PlotSeries.h"
#include "shell/core/ModelState.h"

namespace {

// The row names' backgrounds, the colours the plot windows draw series 1 .. 5 in.
const char* const RowColours[5] = {"blue", "red", "lime", "fuchsia", "navy"};

QLineEdit* lineEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

// The legend and row boxes have no caption; their place in the grid tells what they stand for.
QCheckBox* checkBox(const QString& name, const QString& caption = QString())
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

// Runs the handler as a command whenever the box changes, by a click or by the program.
template <typename Handler>
void onToggle(QCheckBox* box, QObject* owner, Handler handler)
{
    // The connection keeps its own copy of the handler and ends when owner is destroyed. As
    // toggled reports changes alone, setting a box to the state it already has runs nothing.
    QObject::connect(box, &QCheckBox::toggled, owner, [handler] { runCommand(handler); });
}

}

// Creates the controls, lays them out and then connects them, so nothing set up here triggers a
// handler. Autoscale starts unchecked, the same state that ShowTSEPSForm restores for a new plot.
TTSEPSform::TTSEPSform()
    : MervikWindow(QStringLiteral("TSEPSform"), QStringLiteral("EPS plot")), EpsAxesGrid(false)
{
    closeOnEscape();
    // Stays disabled until ShowTSEPSForm hands over a plot.
    setEnabled(false);

    SquarePlot = checkBox(QStringLiteral("SquarePlot"), QStringLiteral("Square plot"));
    // The doubled ampersand shows as a single one; one alone would mark a shortcut key.
    bw = checkBox(QStringLiteral("bw"), QStringLiteral("Black&&White"));
    // A range as the plot hands it over: 15 significant digits, sign and exponent.
    for (QLineEdit* range : {MinX, MaxX, MinY, MaxY})
        fitWidthTo(range, QStringLiteral("-8.88888888888888E-300"));
    LegTL = checkBox(QStringLiteral("LegTL"));
    LegTR = checkBox(QStringLiteral("LegTR"));
    LegBL = checkBox(QStringLiteral("LegBL"));
    LegBR = checkBox(QStringLiteral("LegBR"));
    // The row arrays are used from index 1 to 5 while RowColours starts at 0, so row 1 takes
    // RowColours[0], blue.
    for (int i = 1; i <= 5; ++i) {
        LS[i] = new QLabel(QStringLiteral("Ser %1").arg(i));
        LS[i]->setObjectName(QStringLiteral("LS%1").arg(i));
        LS[i]->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: palette(highlighted-text);"
                                            " font-weight: bold; padding: 1px 4px; }")
                                 .arg(QLatin1String(RowColours[i - 1])));
        ES[i] = lineEdit(QStringLiteral("ES%1").arg(i));
        Sl[i] = checkBox(QStringLiteral("S%1l").arg(i));
        Sp[i] = checkBox(QStringLiteral("S%1p").arg(i));
    }
    CheckBoxLargeDots = checkBox(QStringLiteral("CheckBoxLargeDots"), QStringLiteral("Large"));
    Button2 = namedButton(QStringLiteral("Save As ..."), "Button2");
    Button3 = namedButton(QStringLiteral("Edit Plot (Adv) ..."), "Button3");
    layOut();

    SaveDialog.title = QStringLiteral("EPS Plot");
    SaveDialog.filter = QStringLiteral("Encapsulated PostScript (*.eps)");
    SaveDialog.defaultSuffix = QStringLiteral("eps");

    followAutoscale(this);
    onToggle(LegTL, this, [this] { LegTLClick(); });
    onToggle(LegTR, this, [this] { LegTRClick(); });
    onToggle(LegBL, this, [this] { LegBLClick(); });
    onToggle(LegBR, this, [this] { LegBRClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { runCommand([this] { Button3Click(); }); });
}

void TTSEPSform::layOut()
{
    // The title edit takes columns 2 to 5, leaving 6 and 7 to the square-plot box and 8 to the
    // black-and-white box.
    QGridLayout* axes = axesGrid(4);
    axes->addWidget(SquarePlot, 0, 6, 1, 2);
    axes->addWidget(bw, 0, 8);

    // The four legend boxes sit at the corners of a square.
    auto* legend = new QGridLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legend:")), 0, 0);
    legend->addWidget(new QLabel(QStringLiteral("Position")), 1, 0);
    legend->addWidget(LegTL, 0, 1);
    legend->addWidget(LegTR, 0, 2);
    legend->addWidget(LegBL, 1, 1);
    legend->addWidget(LegBR, 1, 2);
    // Spare height goes to the empty row 2, which keeps the four boxes close together at the top.
    legend->setRowStretch(2, 1);

    // Held in a member because ShowTSEPSForm hides the heading for a dots plot, where the line
    // boxes below it are hidden too.
    m_lineHeading = new QLabel(QStringLiteral("Line"));
    m_lineHeading->setObjectName(QStringLiteral("lineHeading"));
    auto* rows = new QGridLayout;
    rows->addWidget(m_lineHeading, 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("Pnts")), 0, 3);
    // Row 0 holds the headings, so series i sits in grid row i and the "Large" box fits below the
    // points column in row 6.
    for (int i = 1; i <= 5; ++i) {
        rows->addWidget(LS[i], i, 0);
        rows->addWidget(ES[i], i, 1);
        rows->addWidget(Sl[i], i, 2);
        rows->addWidget(Sp[i], i, 3);
    }
    rows->addWidget(CheckBoxLargeDots, 6, 3);

    auto* middle = new QHBoxLayout;
    // The stretch factor gives spare width to the series rows rather than to the legend.
    middle->addLayout(rows, 1);
    middle->addSpacing(16);
    middle->addLayout(legend);

    QHBoxLayout* buttons = buttonRow({Button2, Button3});

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(axes);
    layout->addLayout(middle);
    layout->addLayout(buttons);
}

// Resets the dialog for the plot handed over, writes its series to their data files and shows it.
// Title, axis labels, series names, rotation and black-and-white keep what the user left in them.
// A data file that cannot be written ends the method by exception before the dialog is brought to
// the front.
void TTSEPSform::ShowTSEPSForm(const EpsHandOver& handOver)
{
    // Remembered beyond this call: scriptSettings passes it on as the kind of the script.
    Tag = handOver.kind;
    MinX->setText(handOver.minX);
    MaxX->setText(handOver.maxX);
    MinY->setText(handOver.minY);
    MaxY->setText(handOver.maxY);
    setEnabled(true);

    SquarePlot->setChecked(false);
    CheckBoxLargeDots->hide();
    m_lineHeading->hide();
    // Cleared even though it may stay hidden, since scriptSettings reads the box whether it shows
    // or not.
    CheckBoxLargeDots->setChecked(false);
    // Rows without a series in this plot must not keep the checks of the previous one.
    for (int i = 1; i <= 5; ++i) {
        Sl[i]->setChecked(false);
        Sp[i]->setChecked(false);
    }
    AutoscaleX->setChecked(false);
    AutoscaleY->setChecked(false);
    // Unchecking an unchecked box signals nothing; the edits must show all the same.
    AutoscaleXClick();
    AutoscaleYClick();
    if (Tag == EpsKindDots)
        CheckBoxLargeDots->show();
    else
        m_lineHeading->show();
    for (QCheckBox* box : {LegTL, LegTR, LegBL, LegBR})
        box->setChecked(false);

    const ModelState& s = state();
    for (int i = 1; i <= 5; ++i) {
        // The hand-over counts series from 0, the rows from 1: row 1 shows series[0].
        const PlotSeries* series = handOver.series[static_cast<std::size_t>(i - 1)];
        // A null series and one without points are treated alike: the row is hidden and its data
        // file is not written.
        const bool present = series && series->count() > 0;
        if (present) {
            const bool lineVisible = series->lineAttr().visible;
            // In a graphical plot the third series is the X=Y line, for which points are not
            // offered.
            const bool diagonal = Tag == EpsKindGraphical && i == 3;
            Sl[i]->setChecked(lineVisible);
            // Points are checked for a size above 1, or when the line is invisible, so that the
            // series still has something to draw. Size 1 with a visible line gives the line alone;
            // size 1 without a line gives points alone. The diagonal gets no points in either
            // case.
            Sp[i]->setChecked(!diagonal && (series->pointAttr().hSize > 1 || !lineVisible));
            SaveSeriesToFile(s.SeriesTempFile[i], *series);
        }
        // Visibility also records which series are present, as scriptSettings reads it back from
        // LS[i]. This has to run before the hiding by plot kind below, because setVisible(true)
        // would bring those boxes back.
        for (QWidget* part : std::initializer_list<QWidget*>{LS[i], ES[i], Sl[i], Sp[i]})
            part->setVisible(present);
    }

    if (Tag == EpsKindGraphical) {
        LS[1]->setText(QStringLiteral("Data"));
        LS[2]->setText(QStringLiteral("Map"));
        LS[3]->setText(QStringLiteral("X=Y"));
        Sp[3]->hide();
    } else {
        // The one dialog serves every kind of plot, so the names a graphical plot gave rows 1 to 3
        // are put back. Rows 4 and 5 are never renamed.
        for (int i = 1; i <= 3; ++i)
            LS[i]->setText(QStringLiteral("Ser %1").arg(i));
    }
    // Dots are only points; the hidden line boxes keep what the series' line said.
    if (Tag == EpsKindDots) {
        for (int i = 1; i <= 5; ++i)
            Sl[i]->hide();
    }

    showInFront(*this);
}

// Collects the state of the controls without checking it; the ranges are judged when
// buildGnuplotScript builds the script. With an empty epsFile the result serves for such a check
// alone, as in Button2Click.
GnuplotScriptSettings TTSEPSform::scriptSettings(const std::string& epsFile) const
{
    GnuplotScriptSettings settings;
    settings.kind = Tag;
    settings.bw = bw->isChecked();
    // Copies the range texts even for an autoscaled axis; the two flags that follow tell the
    // script which axes are autoscaled.
    readAxes(settings);
    settings.autoscaleX = AutoscaleX->isChecked();
    settings.autoscaleY = AutoscaleY->isChecked();
    settings.legendTopLeft = LegTL->isChecked();
    settings.legendTopRight = LegTR->isChecked();
    settings.legendBottomRight = LegBR->isChecked();
    settings.legendBottomLeft = LegBL->isChecked();
    settings.squarePlot = SquarePlot->isChecked();
    settings.largeDots = CheckBoxLargeDots->isChecked();
    // isHidden reports a row's own hidden state, whereas isVisible would also be false for a shown
    // row while the dialog itself is not on screen.
    for (int i = 1; i <= 5; ++i) {
        // A shown row is a series whose data file ShowTSEPSForm wrote.
        settings.series[i] = {!LS[i]->isHidden(), Sl[i]->isChecked(), Sp[i]->isChecked(), ES[i]->text().toStdString()};
        // Set for all five rows; the first member of series[i] tells whether the row is in use.
        settings.dataFiles[i] = state().SeriesTempFile[i];
    }
    settings.epsFile = epsFile;
    return settings;
}

// Building comes before saving, so a range that is refused leaves the previous script file
// untouched.
GnuplotScript TTSEPSform::WriteGnuplotScript(const std::string& epsFile) const
{
    GnuplotScript script = buildGnuplotScript(scriptSettings(epsFile));
    saveGnuplotScript(state().GnuplotScriptFile, script.text);
    return script;
}

void TTSEPSform::Button2Click()
{
    // Refused before the file dialog: a bad range, or a plot without series, which would
    // leave an empty figure over the chosen file.
    if (buildGnuplotScript(scriptSettings(std::string())).plottedSeries == 0)
        throw CommandError("There is nothing to plot: check the Line or Pnts box of a series.");
    // The script is built again inside the callback, now with the chosen file name. A cancel or a
    // failed start returns false and keeps the dialog open with its entries.
    if (saveEpsFigure(SaveDialog, [this](const std::string& epsFile) { WriteGnuplotScript(epsFile); }))
        close();
}

void TTSEPSform::Button3Click()
{
    // Unlike Save As, this does not refuse a script that plots no series; a range refused while
    // building still keeps the editor from opening.
    editEpsScript([this](const std::string& epsFile) { WriteGnuplotScript(epsFile); });
}

// Lets at most one legend box be checked, while none checked is allowed as well. With the top left
// box checked, checking the bottom right one clears the top left.
void TTSEPSform::keepOneLegendBox(QCheckBox* checked)
{
    // Clearing the other boxes below raises their toggled signals; a call for a box just cleared
    // returns here, so the calls cannot go round in circles.
    if (!checked->isChecked())
        return;
    for (QCheckBox* box : {LegTL, LegTR, LegBL, LegBR}) {
        if (box != checked)
            box->setChecked(false);
    }
}

// Forgets the plot kind; the next ShowTSEPSForm sets it before anything there depends on it.
void TTSEPSform::formClose() { Tag = 0; }
