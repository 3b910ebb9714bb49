#pragma once

#include <cstdint>
#include <span>

namespace quendel {

// The settings name the language by one character.
constexpr char kDanish = '-';
constexpr char kEnglish = ',';
constexpr char kSwedish = '.';

// Groups of the text table: A general words, B status texts, C fault texts, D weekdays, E output
// kinds, F unit types, G unit classes, H definition types, I replies of the central.
enum class TextGroup : std::uint8_t
{
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I
};

// One text of a group, in code page 850; an index past a group's end reads on into the next group,
// past the table's end it reads an empty text.
const char* Text(char language, TextGroup group, std::uint8_t index);

inline const char* Word(char language, std::uint8_t n)
{
    return Text(language, TextGroup::A, n);
}

// Where the tables come from: UTF-8 sources, turned into code page 850 once.
struct SharedRow
{
    TextGroup group;
    std::uint8_t row;
    const char* danish;
    const char* english;
    const char* swedish;
};

struct LanguageRow
{
    TextGroup group;
    std::uint8_t row;
    const char* text;
};

std::span<const SharedRow> SharedRows();
std::span<const LanguageRow> DanishRows();
std::span<const LanguageRow> EnglishRows();
std::span<const LanguageRow> SwedishRows();

} // namespace quendel
