#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Sentence name -> event type, case-sensitive. A name of up to seven characters (all that are
// registered in practice) is packed into one integer and found in an open table without hashing its
// text; other names go to a map of their own.
class CNmeaSentenceTable
{
public:
    // False when the name is there already.
    bool Add(std::string_view name, int eventType);
    // The name's event type, or `otherwise`.
    int Find(std::string_view name, int otherwise) const;

private:
    struct Slot
    {
        std::uint64_t key = 0;
        int eventType = 0;
    };
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept
        {
            return std::hash<std::string_view>{}(name);
        }
    };

    const Slot* Locate(std::uint64_t key) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_packed = 0;
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> m_others;
};
