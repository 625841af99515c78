#include "output/TTSEPSform.h"

#include <QLineEdit>

TTSEPSform::TTSEPSform()
    : MervikWindow(QStringLiteral("TSEPSform"), QStringLiteral("EPS plot"))
{
    closeOnEscape();
    setEnabled(false);
    auto rangeEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    MinX = rangeEdit("MinX");
    MaxX = rangeEdit("MaxX");
    MinY = rangeEdit("MinY");
    MaxY = rangeEdit("MaxY");
}

void TTSEPSform::ShowTSEPSForm()
{
}
