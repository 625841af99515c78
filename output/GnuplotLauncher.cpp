// Finds gnuplot and starts it detached on a script.
#include "output/GnuplotLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/UiServices.h"

// Locates gnuplot, starts it and finds its documentation. startGnuplot takes the program from
// findGnuplot, which tries the program's own folder before the search path; an empty result stands
// for "not found" and becomes an error box. findGnuplotHelp likewise returns the first existing
// candidate or an empty string.
GnuplotSearch currentGnuplotSearch()
{
    // The slash is added here because findGnuplot and the error text append "gnuplot/pgnuplot"
    // directly.
    return {QCoreApplication::applicationDirPath() + QLatin1Char('/'), qEnvironmentVariable("PATH")};
}

QString findGnuplot(const GnuplotSearch& search)
{
    if (!search.programDir.isEmpty()) {
        const QFileInfo own(search.programDir + QStringLiteral("gnuplot/pgnuplot"));
        // Folders can carry the execute permission too, hence the isFile test.
        if (own.isFile() && own.isExecutable())
            return own.absoluteFilePath();
    }
    // Empty and relative entries name folders below the current folder, which the user
    // does not choose: a program planted there must not run.
    QStringList folders;
    // From "/usr/bin::tools" just "/usr/bin" is kept.
    for (const QString& folder : search.searchPath.split(QLatin1Char(':'))) {
        if (folder.startsWith(QLatin1Char('/')))
            folders.append(folder);
    }
    if (folders.isEmpty())
        return {};   // findExecutable would fall back to the environment's PATH
    return QStandardPaths::findExecutable(QStringLiteral("gnuplot"), folders);
}

bool startGnuplot(const QString& scriptFile, const GnuplotSearch& search)
{
    const QString program = findGnuplot(search);
    if (program.isEmpty()) {
        ui().showError(QStringLiteral("gnuplot was not found: neither %1gnuplot/pgnuplot nor gnuplot on the PATH")
                           .arg(search.programDir));
        return false;
    }
    // A detached process does not depend on this object, which is destroyed on return while
    // gnuplot may still run.
    QProcess gnuplot;
    gnuplot.setProgram(program);
    // Passed as a list without a shell, so a path with spaces remains one argument.
    gnuplot.setArguments({scriptFile});
    gnuplot.setStandardInputFile(QProcess::nullDevice());
    gnuplot.setStandardOutputFile(QProcess::nullDevice());
    gnuplot.setStandardErrorFile(QProcess::nullDevice());
    if (!gnuplot.startDetached()) {
        ui().showError(QStringLiteral("gnuplot could not be started: %1").arg(program));
        return false;
    }
    return true;
}

QStringList installedGnuplotDocs()
{
    return {QStringLiteral("/usr/share/doc/gnuplot/gnuplot.pdf"),
            QStringLiteral("/usr/share/doc/gnuplot/htmldocs/index.html")};
}

QString findGnuplotHelp(const QString& startDir, const QStringList& documents)
{
    QStringList candidates;
    // With an empty startDir the name would be relative to the current folder, so the candidate is
    // left out.
    if (!startDir.isEmpty())
        candidates << startDir + QStringLiteral("gnuplot/wgnuplot.hlp");
    candidates << documents;
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}
