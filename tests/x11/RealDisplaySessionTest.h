// A whole program session under a real X server, its main window shown; the tests skip
// where no Xvfb could be started.
#pragma once

#include "RealDisplay.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"

class RealDisplaySessionTest : public SessionTest {
protected:
    void SetUp() override
    {
        if (!onRealDisplay())
            GTEST_SKIP() << "no Xvfb could be started";
        SessionTest::SetUp();
        forms().Form1->show();
    }
};
