#pragma once

#include <cstdint>
#include <random>

// The simulator's random source: values 0 to 32767. Tests give their own, so a run is repeatable.
class ISimRandom
{
public:
    static constexpr int kMax = 32767;

    virtual ~ISimRandom() = default;
    virtual int Next() = 0;
    virtual void Seed(std::uint32_t seed) = 0;
};

class CSimRandom : public ISimRandom
{
public:
    explicit CSimRandom(std::uint32_t seed) : m_engine(seed) {}
    int Next() override;
    void Seed(std::uint32_t seed) override { m_engine.seed(seed); }

private:
    std::minstd_rand m_engine;
};
