#pragma once

#include "dialogs/simulator/simulator_page.h"

struct SimProprietaryPage;

// The "PXOVQ, PABB" page: one "Use It" for both proprietary records.
class CPropSimulPXOVQ : public CSimulatorPage
{
    Q_OBJECT

public:
    static constexpr int kResourceId = 247;

    explicit CPropSimulPXOVQ(SimProprietaryPage& page);
};
