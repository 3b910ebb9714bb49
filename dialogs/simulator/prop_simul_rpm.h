#pragma once

#include "dialogs/simulator/simulator_page.h"

struct SimRpmPage;

// The "RPM" page: revolution records.
class CPropSimulRPM : public CSimulatorPage
{
    Q_OBJECT

public:
    static constexpr int kResourceId = 201;

    explicit CPropSimulRPM(SimRpmPage& page);
};
