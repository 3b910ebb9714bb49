#pragma once

#include "dialogs/simulator/simulator_page.h"

struct SimNavigationPage;

// The "DBK - ZDA" page: one box per navigation sentence kind.
class CPropSimilDBK : public CSimulatorPage
{
    Q_OBJECT

public:
    static constexpr int kResourceId = 234;

    explicit CPropSimilDBK(SimNavigationPage& page);
};
