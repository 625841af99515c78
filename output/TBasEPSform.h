// The EPS dialog of the basin images: title, labels and ranges of the figure that gnuplot
// makes from a basin window's picture in the image data file.
#pragma once

#include <string>

#include "output/BasinEpsHandOver.h"
#include "output/EpsAxesGrid.h"
#include "output/core/ImageGnuplotScript.h"
#include "platform/MervikWindow.h"
#include "platform/UiServices.h"

class QCheckBox;
class QPushButton;

class TBasEPSform : public MervikWindow, public EpsAxesGrid {
    Q_OBJECT
public:
    TBasEPSform();

    // A basin window's Create EPS, once the image data file is written: the picture's
    // domain into the range edits, and the dialog enabled and shown, not modal. Every
    // other control keeps what the user left in it.
    void ShowBasEPSForm(const BasinEpsHandOver& handOver);

    // The script of the controls as they stand, for this EPS file. It takes the range
    // texts whatever the "Autoscale" boxes show.
    ImageScriptSettings scriptSettings(const std::string& epsFile) const;
    // Writes the script for the EPS file into GnuplotScriptFile. A range text that is
    // not a number throws ConversionError, and a range whose Min is not below its Max
    // CommandError, before anything is written; a write failure throws FileError.
    void WriteImageGnuplotScript(const std::string& epsFile) const;

    // Save As: refuses a range that is not a number or whose Min is not below its Max;
    // otherwise asks for the EPS file, writes the script, starts gnuplot and closes the
    // dialog. A cancel, or a gnuplot that cannot be started, leaves the dialog open.
    void Button2Click();
    // Edit Plot (Adv): the script for WorkDir + "myplot.eps" into the script editor; the
    // dialog stays open.
    void Button3Click();

    QCheckBox* bw = nullptr;
    QPushButton* Button2 = nullptr;   // Save As ...
    QPushButton* Button3 = nullptr;   // Edit Plot (Adv) ...

    FileDialogRequest SaveDialog;

private:
    void layOut();
};
