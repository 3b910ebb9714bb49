#pragma once

#include <array>
#include <cstdint>

// The settings of the serial link to the port simulator, handed by value. Only the port number
// travels to the simulator; the others stay with the link and its owner.
struct CPT_LINK_SETTINGS
{
    // Bit 0 set: the polling links deliver received bytes.
    static constexpr std::uint16_t kDeliver = 1;

    std::int32_t portNumber = -1; // 1 for COM1; below 1 the link does not open
    std::uint16_t mode = 3;
    std::uint32_t baudRate = 19200;
    std::uint8_t dataBits = 8;
    std::uint8_t stopBitsCode = 0; // 0 one, 1 one and a half, 2 two stop bits
    std::uint8_t parityCode = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    // Carried with the settings; the link does not use them.
    std::array<std::uint32_t, 2> sizes{4096, 4096};
};
