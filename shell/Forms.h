// The program's windows: one instance of each, created at start-up in this order and
// kept until the end. The member names are the windows' names.
#pragma once

class TForm1;
class TComputing;
class TParameters;
class TBuild;
class TSeriesinfo;
class TVarSet;
class TNoiseForm;
class TSheet;
class TBasins;
class TBoA;
class TPerCycles;
class TBoC;
class TAbout;
class TModelstring;
class Tmainbifurc;
class Tbifsettings;
class Tdelay2Dmain;
class Tdelay2dsettings;
class Tplot2Dmain;
class Tform2dsettings;
class Ttimeform;
class Ttimeform2;
class Tprintform;
class Tprintform2;
class Tgranform;
class Tgranform2;
class Tgrafanit;
class TLuyapunovSet;
class TLuyapunovPlot;
class TTSEPSform;
class Tgpedit;
class TBasEPSform;
class Tmanifit;
class Tmanifform1;
class Tmanifsettings;

struct Forms {
    TForm1* Form1 = nullptr;                      // main window: menus, tool bars, status bar
    TComputing* Computing = nullptr;              // progress window with the gauge and Stop
    TParameters* Parameters = nullptr;            // parameters dialog; its Tag: the window that Accept recomputes
    TBuild* Build = nullptr;                      // Build > Data Series: a run of every variable into a text file
    TSeriesinfo* Seriesinfo = nullptr;            // series statistics: window (values and histogram)
    TVarSet* VarSet = nullptr;                    // series statistics: settings dialog
    TNoiseForm* NoiseForm = nullptr;              // noise dialog (Extra > Noise), with "Fix Random Seed For Each Run"
    TSheet* Sheet = nullptr;                      // spreadsheet: window (interval settings and grid)
    TBasins* Basins = nullptr;                    // basins of attraction: settings dialog with the cycle table
    TBoA* BoA = nullptr;                          // basins of attraction: image window
    TPerCycles* PerCycles = nullptr;              // parameter basins of periodic cycles: settings dialog
    TBoC* BoC = nullptr;                          // parameter basins of periodic cycles: image window
    TAbout* About = nullptr;                      // about box
    TModelstring* Modelstring = nullptr;          // model editor
    Tmainbifurc* mainbifurc = nullptr;            // bifurcation diagram: plot window
    Tbifsettings* bifsettings = nullptr;          // bifurcation diagram: settings dialog
    Tdelay2Dmain* delay2Dmain = nullptr;          // delay plot: plot window (slider)
    Tdelay2dsettings* delay2dsettings = nullptr;  // delay plot: settings dialog
    Tplot2Dmain* plot2Dmain = nullptr;            // phase plot: plot window (slider, Next Iteration Set)
    Tform2dsettings* form2dsettings = nullptr;    // phase plot: settings dialog
    Ttimeform* timeform = nullptr;                // time series: plot window
    Ttimeform2* timeform2 = nullptr;              // time series: settings dialog
    Tprintform* printform = nullptr;              // print preview ("Printer") of every plot window
    Tprintform2* printform2 = nullptr;            // print preview: its options (grid, axis labels, scaling)
    Tgranform* granform = nullptr;                // graphical analysis (cobweb): plot window
    Tgranform2* granform2 = nullptr;              // graphical analysis (cobweb): settings dialog
    Tgrafanit* grafanit = nullptr;                // graphical analysis (cobweb): steps per Next Iteration(s)
    TLuyapunovSet* LuyapunovSet = nullptr;        // largest Lyapunov exponent: settings dialog
    TLuyapunovPlot* LuyapunovPlot = nullptr;      // largest Lyapunov exponent: plot window
    TTSEPSform* TSEPSform = nullptr;              // EPS dialog of the line-plot windows
    Tgpedit* gpedit = nullptr;                    // gnuplot script editor of both EPS dialogs
    TBasEPSform* BasEPSform = nullptr;            // EPS dialog of the basin image windows
    Tmanifit* manifit = nullptr;                  // iterating objects: steps per Next Iteration(s)
    Tmanifform1* manifform1 = nullptr;            // iterating objects: plot window
    Tmanifsettings* manifsettings = nullptr;      // iterating objects: settings dialog
};

// The windows of the running session (all null while none runs), filled by the
// session's window table. A window reaches its own settings dialog (or plot window) and
// the shared dialogs here, and calls their entry points (openParameters, printFrom,
// ShowTSEPSForm). It writes into the controls of no window but its own settings dialog,
// save for the cycle finding that the basins of attraction start: the basins dialog's
// double click sets the phase plot dialog's point counts and square marks
// (Tform2dsettings::prepareCycleFinding), and the phase plot writes the cycle it found
// into the basins dialog's cycle table (through CycleTable). The phase plot window also
// clears the parameters dialog's Tag when it closes.
Forms& forms();
