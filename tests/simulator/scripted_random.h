#pragma once

#include "simulator/sim_random.h"

#include <deque>
#include <vector>

// Random values given in advance (then `fallback`), and every seed recorded.
class ScriptedRandom : public ISimRandom
{
public:
    std::deque<int> values;
    int fallback = 0;
    std::vector<std::uint32_t> seeds;

    int Next() override
    {
        if (values.empty()) {
            return fallback;
        }
        const int value = values.front();
        values.pop_front();
        return value;
    }
    void Seed(std::uint32_t seed) override { seeds.push_back(seed); }
};
