#pragma once

#include "dialogs/simulator/simulator_page.h"

struct SimXdrsPage;

// The "XDRS" page: switch transducer records.
class CPropSimulXDRS : public CSimulatorPage
{
    Q_OBJECT

public:
    static constexpr int kResourceId = 218;

    explicit CPropSimulXDRS(SimXdrsPage& page);
};
