// The stand-in for an outside program.
#include "FakeProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

// A shell script stands in for an outside program and leaves its arguments in args.txt in its own
// folder, where recordedArguments polls for them. FakeGnuplotOnPath puts such a script ahead of
// the PATH's other programs for its lifetime.
void writeFakeProgram(const QString& path, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/args.txt\"\n"
               "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n"
               "echo 'thrown away'\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
}

QStringList recordedArguments(const QString& programPath)
{
    const QString record = QFileInfo(programPath).path() + QStringLiteral("/args.txt");
    for (int attempt = 0; attempt < 500 && !QFile::exists(record); ++attempt)
        QThread::msleep(20);
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The first entry is the count; an empty argument is counted there but dropped from the list,
    // as is the empty piece after the last newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

FakeGnuplotOnPath::FakeGnuplotOnPath(const QString& folder)
    : m_program(folder + QStringLiteral("/gnuplot")), m_previousPath(qgetenv("PATH"))
{
    writeFakeProgram(m_program);
    // The old PATH stays behind the folder because the script itself needs dirname and mv.
    qputenv("PATH", QFile::encodeName(folder) + ':' + m_previousPath);
}

FakeGnuplotOnPath::~FakeGnuplotOnPath() { qputenv("PATH", m_previousPath); }
