#pragma once

#include <string>
#include <string_view>

namespace quendel {

// Texts are assembled in code page 850, the alarm central's own, and handed out in Windows-1252.
std::string Utf8ToOem(std::string_view text);
// In place, up to the terminator.
void OemToAnsi(char* text);

} // namespace quendel
