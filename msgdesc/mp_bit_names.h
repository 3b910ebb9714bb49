#pragma once

#include "msgdesc/mp_text.h"

#include <algorithm>
#include <array>
#include <string>

// The SUBNAME and SUBDESCRIPTION texts of a field's bits. An index given to a setter is clamped into
// the bits.
template <int Count> class CBitNames
{
public:
    void SetName(int index, const std::string& text) { m_names[Slot(index)] = text; }
    void SetDescription(int index, const std::string& text) { m_descriptions[Slot(index)] = text; }
    // The bit's text; the fallback for an index out of range.
    const std::string& GetName(int index, const std::string& fallback) const
    {
        return index >= 0 && index < Count ? m_names[std::size_t(index)] : fallback;
    }
    const std::string& GetDescription(int index, const std::string& fallback) const
    {
        return index >= 0 && index < Count ? m_descriptions[std::size_t(index)] : fallback;
    }
    // The dump lines of the texts that are not empty, bit by bit.
    void Print(const std::string& indent, std::string& out) const
    {
        for (std::size_t i = 0; i < std::size_t(Count); ++i) {
            if (!m_names[i].empty()) {
                out += indent + "SUBNAME(" + std::to_string(i) + ") = " + QuotedText(m_names[i]) + "\n";
            }
            if (!m_descriptions[i].empty()) {
                out += indent + "SUBDESCRIPTION(" + std::to_string(i) +
                       ") = " + QuotedText(m_descriptions[i]) + "\n";
            }
        }
    }

private:
    static std::size_t Slot(int index) { return std::size_t(std::clamp(index, 0, Count - 1)); }

    std::array<std::string, Count> m_names;
    std::array<std::string, Count> m_descriptions;
};
