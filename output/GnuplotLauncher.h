// Starting gnuplot on a script, the way every EPS export and the script editor do it.
#pragma once

#include <QString>
#include <QStringList>

// Where gnuplot is looked for. Never in a folder that the user merely started the program
// in (a downloads folder, say), where anyone could have left a program of that name.
struct GnuplotSearch {
    QString programDir;   // the program's own folder, ending with "/"; its
                          // "gnuplot/pgnuplot" comes first when executable
    QString searchPath;   // a PATH list ("/usr/local/bin:/usr/bin") searched for "gnuplot";
                          // only its absolute folders count
};

// The places of this run: the folder of the running program and the PATH of the
// environment.
GnuplotSearch currentGnuplotSearch();

// The program to start: programDir's "gnuplot/pgnuplot" when that file is executable,
// else "gnuplot" in an absolute folder of the search path; empty when neither is there.
QString findGnuplot(const GnuplotSearch& search);

// Starts gnuplot with the script as its one argument, detached, its output thrown away,
// without waiting for it. When gnuplot cannot be found or started an error box says so
// and the result is false. What gnuplot makes of the script is not looked at.
bool startGnuplot(const QString& scriptFile, const GnuplotSearch& search = currentGnuplotSearch());

// The local gnuplot documentation, most useful first: the manual of the gnuplot-doc
// package as PDF, then as HTML.
QStringList installedGnuplotDocs();

// What Gnuplot Help opens: the help file "gnuplot/wgnuplot.hlp" below startDir when it
// exists, else the first of the documents that exists; empty when there is none.
QString findGnuplotHelp(const QString& startDir, const QStringList& documents = installedGnuplotDocs());
