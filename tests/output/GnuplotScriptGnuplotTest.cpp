// The line-plot script run through the real gnuplot: valid for every kind, and quoting
// that brings titles and file names through literally.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "output/core/GnuplotScript.h"

namespace {

// Builds scripts with the production code, runs the installed gnuplot on them and inspects the
// figure that comes out. Settings, data files, script and EPS all live in one temporary folder,
// which is also the process's home and working folder. The exit code, the error output and the EPS
// bytes are collected together, so a test can tell a refused script from one that drew the wrong
// text.
class RealGnuplot : public ::testing::Test {
protected:
    struct Run {
        int exitCode = -1;
        QByteArray errors;
        QByteArray eps;
    };

    // A data file in the series-file form, written by hand.
    std::string dataFile(const QString& name)
    {
        // The name may contain a subfolder, but that folder must exist already, because opening a
        // QFile creates none.
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0.0000000000 1.0000000000\r\n1.0000000000 0.5000000000\r\n2.0000000000 2.0000000000\r\n");
        return path.toStdString();
    }

    // Settings with every series present and its data file written.
    GnuplotScriptSettings allSeries(int kind, const QString& epsName = QStringLiteral("fig.eps"))
    {
        GnuplotScriptSettings s;
        s.kind = kind;
        // With both axes autoscaled the range texts can stay empty.
        s.autoscaleX = true;
        s.autoscaleY = true;
        // Series are numbered from 1, in the settings as in the file names.
        for (int i = 1; i <= 5; ++i) {
            s.series[i] = {true, true, true, "series " + std::to_string(i)};
            s.dataFiles[i] = dataFile(QStringLiteral("merviks%1.tmp").arg(i));
        }
        s.epsFile = folder.filePath(epsName).toStdString();
        return s;
    }

    // Writes the script and runs gnuplot on it, waiting, with HOME in the test's folder.
    Run run(const GnuplotScriptSettings& settings)
    {
        const QString gnuplot = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
        EXPECT_FALSE(gnuplot.isEmpty()) << "gnuplot is not installed";
        const QString script = folder.filePath(QStringLiteral("mervikgp.tmp"));
        // The same build and save functions as in the program, so their CR LF line ends are put
        // before gnuplot too.
        saveGnuplotScript(script.toStdString(), buildGnuplotScript(settings).text);

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // gnuplot reads a start-up file from the home folder; the user's own must not influence
        // the result.
        environment.insert(QStringLiteral("HOME"), folder.path());
        process.setProcessEnvironment(environment);
        // A command that slipped through a title would leave its relative file here, where the
        // title test looks for it.
        process.setWorkingDirectory(folder.path());
        // Started with an argument list and no shell, so the script's path needs no quoting.
        process.start(gnuplot, {script});
        EXPECT_TRUE(process.waitForFinished(60000));
        Run result;
        result.exitCode = process.exitCode();
        result.errors = process.readAllStandardError();
        QFile eps(QString::fromStdString(settings.epsFile));
        // If there is no figure, eps stays empty and expectEps reports it.
        if (eps.open(QIODevice::ReadOnly))
            result.eps = eps.readAll();
        return result;
    }

    static void expectEps(const Run& run)
    {
        EXPECT_EQ(run.exitCode, 0) << run.errors.constData();
        // The header is checked besides the exit code, so an empty or missing figure does not
        // pass.
        EXPECT_TRUE(run.eps.startsWith("%!PS-Adobe-2.0 EPSF-2.0\n")) << run.eps.left(40).constData();
        EXPECT_TRUE(run.eps.contains("\n%%BoundingBox: "));
    }

    // A text as it stands in a PostScript string of the EPS.
    static QByteArray inPostScript(const std::string& text)
    {
        QByteArray escaped;
        for (char c : text) {
            // PostScript strings are delimited by parentheses, so these and the backslash get a
            // backslash in front: back\slash is looked for as (back\\slash).
            if (c == '\\' || c == '(' || c == ')')
                escaped += '\\';
            escaped += c;
        }
        return '(' + escaped + ')';
    }

    QTemporaryDir folder;
};

}

TEST_F(RealGnuplot, EveryKindAndOptionIsValidGnuplot)
{
    for (int kind : {EpsKindLines, EpsKindDots, EpsKindGraphical}) {
        // Six runs in all. The flag also drives the rotated label and the large dots, so both
        // values of those are covered without further loops.
        for (bool bw : {false, true}) {
            GnuplotScriptSettings s = allSeries(kind);
            s.bw = bw;
            s.title = "Title";
            s.xLabel = "Zeit";
            // A letter outside ASCII, which needs the script's UTF-8 encoding line.
            s.yLabel = "Zäh";
            s.rotateYLabel = bw;
            s.autoscaleY = false;
            s.minY = "-1";
            // An empty end leaves the range open, so y runs from -1 to whatever the data need.
            s.maxY = "";
            s.legendBottomLeft = true;
            s.squarePlot = true;
            s.largeDots = bw;
            const Run result = run(s);
            expectEps(result);
            // Warnings count as well: gnuplot may print them and still exit with 0.
            EXPECT_TRUE(result.errors.isEmpty()) << "kind " << kind << ": " << result.errors.constData();
            // The last series' title appears only if the plot command was read through to its
            // final clause.
            EXPECT_TRUE(result.eps.contains(inPostScript("series 5"))) << "kind " << kind;
        }
    }
}

TEST_F(RealGnuplot, TitlesComeOutLiterally)
{
    // In gnuplot's double-quoted strings a quote ends the text, backquotes run a command, and a
    // backslash begins an escape. Each title holds one of these.
    const std::string titles[] = {
        "a \"quoted\" title",
        "a `touch pwned` title",
        "back\\slash",
    };
    for (const std::string& title : titles) {
        GnuplotScriptSettings s = allSeries(EpsKindLines);
        s.title = title;
        s.xLabel = "x " + title;
        s.series[2].title = "s " + title;
        // Series titles are drawn only in the legend, so one has to be switched on.
        s.legendTopLeft = true;
        const Run result = run(s);
        expectEps(result);
        for (const std::string& text : {title, "x " + title, "s " + title})
            EXPECT_TRUE(result.eps.contains(inPostScript(text))) << text;
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("pwned")))) << "a backquoted command ran";
}

TEST_F(RealGnuplot, FileNamesWithAnApostrophe)
{
    // Needed before the data file and the figure can be written into it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("it's")));
    // The apostrophe occurs in the folder and in the file name, so both must be quoted inside
    // gnuplot's single-quoted strings.
    GnuplotScriptSettings s = allSeries(EpsKindDots, QStringLiteral("it's/fig's.eps"));
    s.dataFiles[1] = dataFile(QStringLiteral("it's/merviks1.tmp"));
    s.title = "apostrophe";
    const Run result = run(s);
    expectEps(result);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.constData();
    EXPECT_TRUE(result.eps.contains(inPostScript("apostrophe")));
}
