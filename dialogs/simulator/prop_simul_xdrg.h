#pragma once

#include "dialogs/simulator/simulator_page.h"

struct SimXdrgPage;

// The "XDRG" page: one box per generic transducer kind; "multi XDR" is kept but not used.
class CPropSimulXDRG : public CSimulatorPage
{
    Q_OBJECT

public:
    static constexpr int kResourceId = 216;

    explicit CPropSimulXDRG(SimXdrgPage& page);
};
