// The parts the two EPS dialogs share.
#include "output/EpsDialogParts.h"

#include <optional>

#include "output/GnuplotLauncher.h"
#include "output/Tgpedit.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

// Carries out the two exits of an EPS dialog with the script writer it passes in: saveEpsFigure
// asks for a file and starts gnuplot, editEpsScript opens the script editor.
bool saveEpsFigure(FileDialogRequest request, const EpsScriptWriter& writeScript)
{
    request.initialFolder = QString::fromStdString(state().WorkDir);
    const std::optional<FileChoice> chosen = ui().saveFile(request);
    if (!chosen)
        return false;
    // A throw from the writer leaves before gnuplot can start on an older script.
    writeScript(chosen->fileName.toStdString());
    return startGnuplot(QString::fromStdString(state().GnuplotScriptFile));
}

void editEpsScript(const EpsScriptWriter& writeScript)
{
    // WorkDir must end with its separator, since the name is appended directly.
    writeScript(state().WorkDir + "myplot.eps");
    forms().gpedit->ShowGnuplotEditor();
}
