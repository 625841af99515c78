#include "SessionTest.h"

#include <QApplication>

void SessionTest::SetUp()
{
    m_previousUi = setUi(&recording);
    session = std::make_unique<Session>();
}

void SessionTest::TearDown()
{
    session.reset();
    QApplication::processEvents();
    setUi(m_previousUi);
}
