#pragma once

#include <string>
#include <string_view>

namespace quendel {

// Texts are assembled in code page 850, the alarm central's own, and handed out in Windows-1252.
// Named as platform/codepage.h names its conversions; the library links nothing of Zennorith, so the
// tables are its own. A character code page 850 lacks becomes '?'.
std::string ToCp850(std::string_view utf8);
// In place, up to the terminator.
void Cp850ToCp1252(char* text);

} // namespace quendel
