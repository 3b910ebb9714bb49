#pragma once

#include <cstdint>
#include <optional>

namespace quendel {

// The status that undoes a status (timer off and on, test mode on and off, ...), if it has one.
std::optional<std::uint8_t> OppositeStatus(std::uint8_t status);

// 1 when a and b are the same unit type or one generalises the other, 0 when they differ, -1 when
// the comparison meets a type the table does not know.
int CompareUnitTypes(std::uint8_t a, std::uint8_t b);

} // namespace quendel
