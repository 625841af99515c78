// The EPS dialog of the basin images.
#pragma once

#include "output/BasinEpsHandOver.h"
#include "platform/MervikWindow.h"

class TBasEPSform : public MervikWindow {
    Q_OBJECT
public:
    TBasEPSform();

    // Takes a basin window's hand-over and shows the dialog.
    void ShowBasEPSForm(const BasinEpsHandOver& handOver);

    const BasinEpsHandOver& handOver() const { return m_handOver; }

private:
    BasinEpsHandOver m_handOver;
};
