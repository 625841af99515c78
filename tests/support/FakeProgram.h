// A stand-in for an outside program (gnuplot): a shell script that records how it was
// started, so a test can see which program ran with which arguments.
#pragma once

#include <QString>
#include <QStringList>

// Writes the stand-in at path (making its folders): when run, it writes its argument
// count and its arguments, one a line, into "args.txt" beside itself (renamed into
// place, so a reader never sees half of it) and prints a line that must be thrown away.
void writeFakeProgram(const QString& path, bool executable = true);

// The argument count and the arguments that the stand-in at programPath recorded;
// empty when it did not run within ten seconds.
QStringList recordedArguments(const QString& programPath);
