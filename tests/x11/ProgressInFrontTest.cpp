// The progress window under a real X server: whatever started the computation and
// however often, it lies above every other window of the program while it shows, also
// when the program shows, raises or redraws a plot window after it.
#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "analysis/basins/TBasins.h"
#include "analysis/basins/TBoA.h"
#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/image/StringGrid.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "platform/MervikWindow.h"
#include "RealDisplaySessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/TComputing.h"

namespace {

constexpr int Runs = 3;

class ProgressInFrontTest : public RealDisplaySessionTest {
protected:
    // Once the progress window shows: records what lies on top, then again after
    // `disturb` has shown or raised another window, and presses Stop.
    void whenComputing(const std::function<void()>& disturb)
    {
        auto* poll = new QTimer(forms().Form1);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, disturb] {
            TComputing* computing = forms().Computing;
            if (!computing->isVisible())
                return;
            poll->stop();
            onTop.push_back(topmostWindow());
            disturb();
            onTop.push_back(topmostWindow());
            computing->StopButton->click();
            poll->deleteLater();
        });
        poll->start(10);
    }

    // Each computation found the progress window on top, before and after the disturbance.
    void expectAlwaysInFront(const char* what)
    {
        ASSERT_EQ(onTop.size(), 2u * Runs) << what;
        for (std::size_t i = 0; i < onTop.size(); ++i) {
            EXPECT_EQ(onTop[i], forms().Computing)
                << what << ", run " << i / 2 + 1 << (i % 2 ? ", after another window came up" : "")
                << ": on top lies " << (onTop[i] ? onTop[i]->objectName().toStdString() : "nothing");
        }
    }

    std::vector<QWidget*> onTop;
};

}

TEST_F(ProgressInFrontTest, EveryBifurcationSweep)
{
    loadModel("x=0.5\r\nr=3.2\r\n\r\nd\r\nx = r*x*(1-x)\r\n");
    Tmainbifurc& diagram = *forms().mainbifurc;
    Tbifsettings& dialog = *forms().bifsettings;
    forms().Form1->BifurcationDiagram1->trigger();
    dialog.NumNPP->setValue(100000);
    for (int run = 1; run <= Runs; ++run) {
        if (run > 1)
            diagram.findChild<QAction*>(QStringLiteral("Settings2"))->trigger();
        whenComputing([&diagram] {
            diagram.raise();
            diagram.plotComputation(*diagram.data());
        });
        dialog.Button1->click();
        ASSERT_TRUE(diagram.isVisible()) << recording.errors().join("; ").toStdString();
    }
    expectAlwaysInFront("bifurcation sweep");
}

TEST_F(ProgressInFrontTest, EveryBasinImage)
{
    loadModel("x=0, y=0\r\na=0.5\r\n\r\nd\r\nx1 = 1.5*x - 0.5*x^3\r\ny = a*y\r\nx = x1\r\n");
    forms().Form1->BasinofAttraction1->trigger();
    TBasins& dialog = *forms().Basins;
    StringGrid& cycles = *dialog.CycleGrid;
    cycles.setCell(1, 1, QStringLiteral("1"));
    cycles.setCell(2, 1, QStringLiteral("1"));
    cycles.setCell(3, 1, QStringLiteral("0"));
    TBoA& image = *forms().BoA;
    for (int run = 1; run <= Runs; ++run) {
        if (run > 1)
            image.PlotSettings1->trigger();
        whenComputing([&image] { showInFront(image); });
        dialog.Button2->click();
        ASSERT_TRUE(image.isVisible());
    }
    expectAlwaysInFront("basin image");
}

TEST_F(ProgressInFrontTest, EveryEndlessModelCall)
{
    loadModel("x=0.5\r\na=3\r\n\r\nd\r\nwhile true do end\r\n");
    Ttimeform& plot = *forms().timeform;
    for (int run = 1; run <= Runs; ++run) {
        forms().Form1->TimeSeries1->trigger();
        Ttimeform2& dialog = *forms().timeform2;
        dialog.SpinEdit1->setValue(10);
        whenComputing([&plot] {
            plot.hide();
            plot.show();
        });
        dialog.Button1->click();
        ASSERT_TRUE(plot.isVisible());
    }
    expectAlwaysInFront("endless model call");
}
