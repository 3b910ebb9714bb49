#include "simulator/sim_random.h"

int CSimRandom::Next()
{
    // The engine's high bits are the well-mixed ones.
    return static_cast<int>((m_engine() >> 15) & kMax);
}
