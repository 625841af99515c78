// A stand-in for an outside program (gnuplot): a shell script that records how it was
// started, so a test can see which program ran with which arguments.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes the stand-in at path (making its folders): when run, it writes its argument
// count and its arguments, one a line, into "args.txt" beside itself (renamed into
// place, so a reader never sees half of it) and prints a line that must be thrown away.
void writeFakeProgram(const QString& path, bool executable = true);

// The argument count and the arguments that the stand-in at programPath recorded;
// empty when it did not run within ten seconds.
QStringList recordedArguments(const QString& programPath);

// The stand-in as the gnuplot that the program finds, for as long as this lives: written
// as "gnuplot" into folder, which goes in front of the PATH.
class FakeGnuplotOnPath {
public:
    explicit FakeGnuplotOnPath(const QString& folder);
    ~FakeGnuplotOnPath();
    FakeGnuplotOnPath(const FakeGnuplotOnPath&) = delete;
    FakeGnuplotOnPath& operator=(const FakeGnuplotOnPath&) = delete;

    const QString& program() const { return m_program; }

private:
    QString m_program;
    QByteArray m_previousPath;
};
