// The print preview.
#include "output/Tprintform.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogParts.h"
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

void Tprintform::printFrom(const PrintHandOver& handOver)
{
    m_handOver = handOver;
    showInFront(*this);
    ShowPrintPreview();
    DisableAllWindows();
}

void Tprintform::ShowPrintPreview() {}

void Tprintform::formClose()
{
    m_handOver.source = PrintSource::None;
    m_handOver.printBitmap = false;
    m_handOver.labels.reset();
    EnableAllWindows();
}
