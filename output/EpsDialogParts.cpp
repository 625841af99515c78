// The parts the two EPS dialogs share.
#include "output/EpsDialogParts.h"

#include <QCheckBox>
#include <QWidget>
#include <optional>

#include "output/GnuplotLauncher.h"
#include "output/Tgpedit.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

void showRangeWhileUnchecked(const QCheckBox* autoscale, std::initializer_list<QWidget*> rangeParts)
{
    const bool ranged = !autoscale->isChecked();
    for (QWidget* part : rangeParts)
        part->setVisible(ranged);
}

bool saveEpsFigure(FileDialogRequest request, const EpsScriptWriter& writeScript)
{
    request.initialFolder = QString::fromStdString(state().WorkDir);
    const std::optional<FileChoice> chosen = ui().saveFile(request);
    if (!chosen)
        return false;
    writeScript(chosen->fileName.toStdString());
    return startGnuplot(QString::fromStdString(state().GnuplotScriptFile));
}

void editEpsScript(const EpsScriptWriter& writeScript)
{
    writeScript(state().WorkDir + "myplot.eps");
    forms().gpedit->ShowGnuplotEditor();
}
