// The frame of the windows that iterate on with each click.
#include "analysis/plot/IteratingPlotWindow.h"

#include <QLabel>
#include <QMenuBar>

#include "shell/core/ModelState.h"
#include "shell/TParameters.h"

namespace {

// Sets up a line-plot window whose commands open the parameters, settings and steps dialogs, clear
// the form and iterate on. The constructor hands the base class its captions and object names
// through iteratingRow(), then adds these commands and binds each to its click method. The
// recompute code given at construction is kept for opening the parameters dialog, and
// showClickOutcome() reports an aborted computation from the shared model state.
LinePlotConfig iteratingRow(const QString& objectName, const QString& caption, int epsKind)
{
    LinePlotConfig row;
    row.objectName = objectName;
    row.caption = caption;
    row.printCaption = QStringLiteral("&Print Image...");
    row.createEpsCaption = QStringLiteral("Create EPS...");
    row.printSource = PrintSource::GraphAnalysis;
    row.epsKind = epsKind;
    row.names.print = QStringLiteral("PrintImage1");
    row.names.copyBitmap = QStringLiteral("MenuItem9");
    row.names.copyMetafile = QStringLiteral("MenuItem10");
    row.names.backgroundColour = QStringLiteral("MenuItem5");
    row.names.lineColour = QStringLiteral("MenuItem6");
    row.names.grid = QStringLiteral("MenuItem7");
    return row;
}

}

// iteratingRow() is a free function because it runs before the base class exists, when no member
// may be used yet.
IteratingPlotWindow::IteratingPlotWindow(const QString& objectName, const QString& caption, int epsKind,
                                         int recomputeCode)
    : LinePlotWindow(iteratingRow(objectName, caption, epsKind)), m_recomputeCode(recomputeCode)
{
    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("Parameters1"), QStringLiteral("Parameters2"),
                     [this] { Parameters1Click(); });
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings1"), QStringLiteral("Settings2"),
                     [this] { Settings1Click(); });
    // Two captions and two names share one handler, so either entry opens the same steps dialog.
    addWindowCommand(QStringLiteral("# &Time steps..."), QStringLiteral("Timesteps1"),
                     QStringLiteral("# &Iterations..."), QStringLiteral("iterations1"), [this] { iterations1Click(); });
    ClearForm1 = addMenuBarCommand(QStringLiteral("&Clear Form"), QStringLiteral("ClearForm1"),
                                   [this] { ClearForm1Click(); });
    NextIterations1 = addMenuBarCommand(QStringLiteral("&Next Iteration(s)"), QStringLiteral("NextIterations1"),
                                        [this] { NextIterations1Click(); });
}

QAction* IteratingPlotWindow::addMenuBarCommand(const QString& caption, const QString& name,
                                                std::function<void()> handler)
{
    // The menu bar owns the action it creates; callers keep the returned pointer but must not
    // delete it.
    QAction* item = menuBar->addAction(caption);
    item->setObjectName(name);
    // The handler is moved away here and must not be used afterwards.
    bindCommand(item, std::move(handler));
    return item;
}

void IteratingPlotWindow::Settings1Click()
{
    showInFront(settingsDialog());
    // Nothing in this method enables the window again, so the settings dialog has to do that when
    // it closes.
    setEnabled(false);
}

void IteratingPlotWindow::Parameters1Click() { openParameters(m_recomputeCode); }

// Unlike Settings1Click(), this does not disable the window.
void IteratingPlotWindow::iterations1Click() { showInFront(stepsDialog()); }

// Works both ways: a completed computation hides the label that an earlier abort had shown. Call
// it after the click's computation, since it reads the flag left by that.
void IteratingPlotWindow::showClickOutcome() { label1->setVisible(state().ComputationAborted); }
