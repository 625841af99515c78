// Window tests of the two basin images: a whole session with a model loaded through the
// main window, the settings dialogs filled through their main-window commands, and runs
// of their Run buttons.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "analysis/basins/TBasins.h"
#include "analysis/basins/TBoA.h"
#include "analysis/image/StringGrid.h"
#include "analysis/parameterbasins/TBoC.h"
#include "analysis/parameterbasins/TPerCycles.h"
#include "BasinImageTestSupport.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/TComputing.h"

// x' = 1.5x - 0.5x^3 settles on 1 or -1, or runs away beyond about +-2.2; y' = a*y.
inline const QByteArray CubicModel = "x=0, y=0\r\na=0.5\r\n\r\nd\r\nx1 = 1.5*x - 0.5*x^3\r\ny = a*y\r\nx = x1\r\n";
// The logistic map, with a second parameter that it does not use.
inline const QByteArray LogisticModel = "x=0.1\r\nr=3, d=0\r\n\r\nd\r\nx = r*x*(1-x)\r\n";

class BasinsTest : public SessionTest {
protected:
    TBasins* basins() { return forms().Basins; }
    TBoA* basinWindow() { return forms().BoA; }
    TPerCycles* perCycles() { return forms().PerCycles; }
    TBoC* parameterWindow() { return forms().BoC; }

    static void setDomain(StringGrid& grid, const char* xMin, const char* xMax, const char* xResolution,
                          const char* yMin, const char* yMax, const char* yResolution)
    {
        const char* cells[2][3] = {{xMin, xMax, xResolution}, {yMin, yMax, yResolution}};
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 3; ++column)
                grid.setCell(column, row, QString::fromLatin1(cells[row - 1][column - 1]));
    }

    // The cubic map's basins over x in [-3, 3] (5 columns) and y in [-1, 1] (2 rows),
    // with the cycles 1 at (1, 0) and 2 at (-1, 0).
    void prepareCubicBasins()
    {
        loadModel(CubicModel);
        forms().Form1->BasinofAttraction1->trigger();
        setDomain(*basins()->DomainGrid, "-3", "3", "4", "-1", "1", "1");
        basins()->Epsilon->setText(QStringLiteral("0.001"));
        basins()->NumCycles->setValue(2);
        setCycle(1, "1", "1", "0");
        setCycle(2, "1", "-1", "0");
    }
    void setCycle(int row, const char* period, const char* x, const char* y)
    {
        StringGrid& grid = *basins()->CycleGrid;
        grid.setCell(1, row, QString::fromLatin1(period));
        grid.setCell(2, row, QString::fromLatin1(x));
        grid.setCell(3, row, QString::fromLatin1(y));
    }

    // The logistic map's parameter basins over r in [0.5, 4.5] (5 columns) and the dummy
    // parameter in [0, 1] (2 rows), with the candidate periods 1 to 4.
    void prepareLogisticParameterBasins()
    {
        loadModel(LogisticModel);
        forms().Form1->ParameterBasinsforPeriodicCycles1->trigger();
        setDomain(*perCycles()->DomainGrid, "0.5", "4.5", "4", "0", "1", "1");
        perCycles()->Epsilon->setText(QStringLiteral("0.001"));
        perCycles()->NumCycles->setValue(4);
    }

    // Escape as it reaches the progress window through the event loop: the Stop of the
    // computation that is about to start.
    static void pressStopLater()
    {
        QCoreApplication::postEvent(forms().Computing,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
};
