#pragma once

#include "dialogs/simulator/simulator_page.h"

struct SimErrorEventPage;

// The "Errors" page: the three event kinds, written only while "Use It" is on.
class CPPErrorEvent : public CSimulatorPage
{
    Q_OBJECT

public:
    static constexpr int kResourceId = 232;

    explicit CPPErrorEvent(SimErrorEventPage& page);
};
