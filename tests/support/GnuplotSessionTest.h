// The fixture of window tests that let the real gnuplot write a figure: HOME points at
// the test's folder (gnuplot keeps its history there) and the start folder holds no
// gnuplot of its own, so the one on the PATH runs.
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
