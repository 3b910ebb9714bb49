#pragma once

#include <cstdint>
#include <tuple>

// The address of one object of the alarm central; the key of the dispatcher's PXOVQ table.
struct CPxovqAddr
{
    std::int32_t central = 0;
    std::int32_t loop = 0;
    std::int32_t section = 0;
    std::int32_t address = 0;
    std::int32_t subAddress = 0;

    // The packed form, which is the index number of the object's event source.
    std::int32_t Key() const
    {
        return std::int32_t((std::uint32_t(central) << 29) | (std::uint32_t(loop) << 21) |
                            (std::uint32_t(section) << 13) | (std::uint32_t(address) << 5) |
                            (std::uint32_t(subAddress) << 1));
    }
    void Clear() { *this = CPxovqAddr{}; }

    friend bool operator==(const CPxovqAddr&, const CPxovqAddr&) = default;
    friend bool operator<(const CPxovqAddr& a, const CPxovqAddr& b)
    {
        return std::tie(a.central, a.loop, a.section, a.address, a.subAddress) <
               std::tie(b.central, b.loop, b.section, b.address, b.subAddress);
    }
};
