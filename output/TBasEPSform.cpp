// The EPS dialog of the basin images.
#include "output/TBasEPSform.h"

TBasEPSform::TBasEPSform()
    : MervikWindow(QStringLiteral("BasEPSform"), QStringLiteral("EPS plot"))
{
    closeOnEscape();
}

void TBasEPSform::ShowBasEPSForm(const BasinEpsHandOver& handOver)
{
    m_handOver = handOver;
    showInFront(*this);
}
