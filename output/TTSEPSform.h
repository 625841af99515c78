// The EPS dialog of the line plots: title, labels, ranges, legend and the look of each
// series, written as a gnuplot script that gnuplot turns into the EPS file.
#pragma once

#include <string>

#include "output/EpsAxesGrid.h"
#include "output/EpsHandOver.h"
#include "output/core/GnuplotScript.h"
#include "platform/MervikWindow.h"
#include "platform/core/OneBased.h"
#include "platform/UiServices.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TTSEPSform : public MervikWindow, public EpsAxesGrid {
    Q_OBJECT
public:
    TTSEPSform();

    // Prepares the dialog from a plot window's hand-over and shows it, not modal: takes
    // the plot kind into Tag and the ranges into the range edits, resets every box but
    // "Black&White" and "Rotate", shows a row for each series with points, its boxes set
    // from the series' line and markers, and writes each such series into its temporary
    // series file (a file error throws FileError). The other texts stay as the user left
    // them.
    void ShowTSEPSForm(const EpsHandOver& handOver);

    // The kind of the plot handed over: EpsKindLines, EpsKindDots or EpsKindGraphical.
    int Tag = 0;

    QCheckBox* SquarePlot = nullptr;
    QCheckBox* bw = nullptr;
    QCheckBox* LegTL = nullptr;
    QCheckBox* LegTR = nullptr;
    QCheckBox* LegBL = nullptr;
    QCheckBox* LegBR = nullptr;
    // The series rows, LS1 .. LS5 and so on: name label, title edit, "Line" and "Pnts".
    OneBased<QLabel*, 5> LS{};
    OneBased<QLineEdit*, 5> ES{};
    OneBased<QCheckBox*, 5> Sl{};
    OneBased<QCheckBox*, 5> Sp{};
    QCheckBox* CheckBoxLargeDots = nullptr;
    QPushButton* Button2 = nullptr;   // Save As ...
    QPushButton* Button3 = nullptr;   // Edit Plot (Adv) ...

    FileDialogRequest SaveDialog;

    // The script of the controls as they stand, for this EPS file.
    GnuplotScriptSettings scriptSettings(const std::string& epsFile) const;
    // Writes the script for the EPS file into GnuplotScriptFile. A range text that is
    // not a number throws ConversionError, and a range whose Min is not below its Max
    // CommandError, before anything is written; a write failure throws FileError.
    GnuplotScript WriteGnuplotScript(const std::string& epsFile) const;

    // Save As: refuses when a range is not a number or its Min is not below its Max, or
    // when no series would be plotted; otherwise asks for the EPS file, writes the
    // script, starts gnuplot and closes the dialog. A cancel, or a gnuplot that cannot be
    // started, leaves the dialog open.
    void Button2Click();
    // Edit Plot (Adv): the script for WorkDir + "myplot.eps" into the script editor; the
    // dialog stays open.
    void Button3Click();

    // Checking a legend box unchecks the other three.
    void LegTLClick() { keepOneLegendBox(LegTL); }
    void LegTRClick() { keepOneLegendBox(LegTR); }
    void LegBLClick() { keepOneLegendBox(LegBL); }
    void LegBRClick() { keepOneLegendBox(LegBR); }

protected:
    // Every close, Save As's too, ends the hand-over: Tag goes back to 0.
    void formClose() override;

private:
    void keepOneLegendBox(QCheckBox* checked);
    void layOut();

    QLabel* m_lineHeading = nullptr;
};
