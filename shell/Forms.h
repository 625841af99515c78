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
    TForm1* Form1 = nullptr;
    TComputing* Computing = nullptr;
    TParameters* Parameters = nullptr;
    TBuild* Build = nullptr;
    TSeriesinfo* Seriesinfo = nullptr;
    TVarSet* VarSet = nullptr;
    TNoiseForm* NoiseForm = nullptr;
    TSheet* Sheet = nullptr;
    TBasins* Basins = nullptr;
    TBoA* BoA = nullptr;
    TPerCycles* PerCycles = nullptr;
    TBoC* BoC = nullptr;
    TAbout* About = nullptr;
    TModelstring* Modelstring = nullptr;
    Tmainbifurc* mainbifurc = nullptr;
    Tbifsettings* bifsettings = nullptr;
    Tdelay2Dmain* delay2Dmain = nullptr;
    Tdelay2dsettings* delay2dsettings = nullptr;
    Tplot2Dmain* plot2Dmain = nullptr;
    Tform2dsettings* form2dsettings = nullptr;
    Ttimeform* timeform = nullptr;
    Ttimeform2* timeform2 = nullptr;
    Tprintform* printform = nullptr;
    Tprintform2* printform2 = nullptr;
    Tgranform* granform = nullptr;
    Tgranform2* granform2 = nullptr;
    Tgrafanit* grafanit = nullptr;
    TLuyapunovSet* LuyapunovSet = nullptr;
    TLuyapunovPlot* LuyapunovPlot = nullptr;
    TTSEPSform* TSEPSform = nullptr;
    Tgpedit* gpedit = nullptr;
    TBasEPSform* BasEPSform = nullptr;
    Tmanifit* manifit = nullptr;
    Tmanifform1* manifform1 = nullptr;
    Tmanifsettings* manifsettings = nullptr;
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
