// What differs between the line-plot windows that share LinePlotWindow.
#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "output/core/PrintLabels.h"

// The object names of the frame's menu items; the defaults are the most common ones.
struct LinePlotItemNames {
    QString popupMenu = QStringLiteral("PopupMenu2");
    QString saveData = QStringLiteral("SaveDataAs1");
    QString saveAs = QStringLiteral("SaveAsBitmap1");
    QString createEps = QStringLiteral("CreateEPS1");
    QString print = QStringLiteral("Print1");
    QString close = QStringLiteral("Close1");
    QString backgroundColour = QStringLiteral("ChangeBackgroundcolor2");
    QString lineColour = QStringLiteral("Change1");
    QString grid = QStringLiteral("ShowGrid2");
    QString copyBitmap = QStringLiteral("CopytoClipboard1");
    QString copyMetafile = QStringLiteral("CopytoClipboardasWMF1");
};

// One window's row: its identity, the hand-overs it makes and the parts it has.
struct LinePlotConfig {
    QString objectName;
    QString caption;
    QSize clientSize{566, 310};      // below the menu bar, status bar included
    QString printCaption = QStringLiteral("&Print...");
    QString createEpsCaption = QStringLiteral("Create &EPS...");
    PrintSource printSource = PrintSource::None;   // chooses the print's default labels
    int epsKind = 0;                  // the EPS dialog's Tag: 0 lines, 1 dots, 2 graphical analysis
    bool multiPlot = false;           // five series with the MultiPlot menu
    bool overflowLabelBorder = false; // a thin border round the "Overflow" label
    std::vector<int> statusPanelWidths{100, 100, 50};
    // The picture dialog: its default suffix, and whether its folder is WorkDir at each
    // Save As (otherwise the folder that WorkDir was when the window was made).
    QString pictureSuffix = QStringLiteral("bmp");
    bool pictureFolderFollowsWorkDir = false;
    LinePlotItemNames names;
};
