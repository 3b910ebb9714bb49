/*
 * Reads INI text into one flat map and looks values up through the same Key function that stored
 * them. Parse reports no errors: a line it cannot use is skipped. Number builds on Value and adds
 * strict integer parsing.
 */
#include "msgtext/ini_file.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace quendel {
namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Lower(std::string_view s)
{
    std::string lower(s);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string Key(std::string_view section, std::string_view key)
{
    // A parsed name cannot contain a line break, so the separator keeps section "a" with key "bc"
    // apart from section "ab" with key "c".
    return Lower(section) + '\n' + Lower(key);
}

} // namespace

CIniFile CIniFile::Parse(std::string_view text)
{
    CIniFile ini;
    std::string section;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = Trim(text.substr(0, end));
        // CR LF ends a line twice; the empty line in between is skipped below.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Without a closing bracket the line is ignored and the previous section stays in
            // force.
            if (close != std::string_view::npos) {
                section = Trim(line.substr(1, close - 1));
            }
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            // The first '=' splits, so a value may contain more of them. A repeated key keeps its
            // last value.
            ini.m_values[Key(section, Trim(line.substr(0, eq)))] = Trim(line.substr(eq + 1));
        }
    }
    return ini;
}

std::optional<std::string> CIniFile::Value(std::string_view section, std::string_view key) const
{
    const auto it = m_values.find(Key(section, key));
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::uint32_t> CIniFile::Number(std::string_view section, std::string_view key) const
{
    const std::optional<std::string> text = Value(section, key);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole text must be a decimal number with at most a leading minus. Negative values wrap:
    // "-1" returns 4294967295.
    if (ec != std::errc() || end != last || n < INT32_MIN || n > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(n);
}

} // namespace quendel
