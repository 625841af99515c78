// The fixture of window tests that let the real gnuplot (the one on the PATH) write a
// figure: HOME and the start folder are the test's folder (gnuplot keeps its history in
// HOME).
#pragma once

#include "SessionTest.h"

class GnuplotSessionTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The EPS file once gnuplot has written all of it; empty after ten seconds.
    static QByteArray waitForEps(const QString& path);

private:
    QByteArray m_home;
};
