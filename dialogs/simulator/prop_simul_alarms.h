/*
 * Declares the page that edits the simulator's alarm settings in a structure the caller keeps.
 */
#pragma once

#include "dialogs/simulator/simulator_page.h"

struct SimAlarmPage;

// The "ALR" page: alarm records.
class CPropSimulAlarms : public CSimulatorPage
{
    Q_OBJECT

public:
    static constexpr int kResourceId = 200;

    explicit CPropSimulAlarms(SimAlarmPage& page);
};
