#include "shell/TParameters.h"

TParameters::TParameters()
    : MervikWindow(QStringLiteral("Parameters"), QStringLiteral("Change Parameter Values"))
{
    closeOnEscape();
    showmodel = new QPushButton(QStringLiteral("Show Model"), this);
    showmodel->setObjectName(QStringLiteral("showmodel"));
}

void TParameters::ShowParameters()
{
}
