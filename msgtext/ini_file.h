#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quendel {

// A small INI reader: "[Section]" lines, "key=value" lines, ";" and "#" comment lines; CR LF, LF
// or CR line ends. Section and key names are compared without regard to case, as the registry did.
class CIniFile
{
public:
    static CIniFile Parse(std::string_view text);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The value as a 32-bit number; none when missing or not an integer.
    std::optional<std::uint32_t> Number(std::string_view section, std::string_view key) const;

private:
    std::map<std::string, std::string> m_values; // "section\nkey" in lower case
};

} // namespace quendel
