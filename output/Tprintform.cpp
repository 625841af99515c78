#include "output/Tprintform.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogParts.h"
#include "shell/ModelState.h"
#include "shell/WindowSwitch.h"

Tprintform::Tprintform()
    : MervikWindow(QStringLiteral("printform"), QStringLiteral("Printer"))
{
    setFixedSize(396, 331);
    closeOnEscape();

    PagePCancel = namedButton(QStringLiteral("Cancel"), "PagePCancel");
    connect(PagePCancel, &QPushButton::clicked, this, &QWidget::close);
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addLayout(buttonRow({PagePCancel}));
}

void Tprintform::ShowPrintPreview()
{
    show();
    raise();
}

void Tprintform::formClose()
{
    ModelState& s = state();
    s.PrintFromTimePlot = s.PrintFromBifurcation = s.PrintFromGraphAnalysis = s.PrintFromPhasePlot =
        s.PrintFromDelayPlot = false;
    Tag = 0;
    EnableAllWindows();
}
