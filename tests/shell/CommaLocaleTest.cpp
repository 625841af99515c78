// A program started where the user's locale writes numbers with a decimal comma: model
// texts, number texts and parameter files still use ".".
#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <clocale>
#include <cstring>

#include "CommaLocale.h"
#include "SessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "platform/core/NumberText.h"
#include "platform/plot/PlotSeries.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

namespace {

// x grows by a = 2.5 per step while Lua writes and reads numbers with a point, and
// falls to -1 the first time it does not.
const QByteArray PointModel =
    "x=0.5\r\na=2.5\r\n\r\nd\r\n"
    "if string.format('%.1f', a) == '2.5' and tonumber('0.25') == 0.25 then x = x + a else x = -1 end\r\n";

class CommaLocaleTest : public SessionTest {
protected:
    void SetUp() override
    {
        if (!m_comma.active())
            GTEST_SKIP() << "no locale with a \",\" decimal separator can be made here";
        // The program starts under the user's locale.
        SessionTest::SetUp();
    }
    void TearDown() override
    {
        if (session)
            SessionTest::TearDown();
    }

private:
    CommaLocale m_comma;
};

}

TEST_F(CommaLocaleTest, ModelTextsNumberTextsAndParameterFilesKeepThePoint)
{
    EXPECT_STREQ(std::localeconv()->decimal_point, ".") << "start-up puts the point back";

    loadModel(PointModel);
    forms().Form1->TimeSeries1->trigger();
    Ttimeform2& dialog = *forms().timeform2;
    dialog.SpinEdit1->setValue(3);
    dialog.SpinEdit2->setValue(0);
    dialog.Button1->click();
    const PlotSeries& series = forms().timeform->series(1);
    ASSERT_EQ(series.count(), 4);
    EXPECT_EQ(series.y(3), 8.0);
    EXPECT_EQ(formatGeneral(series.y(1)), "3");
    EXPECT_EQ(formatGeneral(0.5L), "0.5");

    const QString path = tempPath("point.par");
    recording.answerFile(path);
    forms().Form1->Store1->trigger();
    EXPECT_EQ(readFile(path), "x=0.5\r\na=2.5\r\n");
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
}
