// Reading a printed PDF file back through poppler's tools.
#include "PdfText.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The standard output of a poppler tool on the file.
QString popplerOutput(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    EXPECT_FALSE(program.isEmpty()) << tool << " is not installed (poppler-utils)";
    // EXPECT_FALSE records the failure but does not leave the function.
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(20000)) << tool;
    EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}

QString pdfText(const QString& pdfPath)
{
    return popplerOutput("pdftotext", {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

int pdfImageCount(const QString& pdfPath)
{
    // One line per image after the two heading lines.
    const QStringList lines =
        popplerOutput("pdfimages", {QStringLiteral("-list"), pdfPath}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five lines mean three images; headings alone, or no output after a failure, give 0.
    return lines.size() > 2 ? static_cast<int>(lines.size()) - 2 : 0;
}
