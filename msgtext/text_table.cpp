/*
 * Holds the texts of each language in one flat array, where a group and an index add up to a slot.
 * The first lookup builds all three columns from the source rows; later ones only read, so the
 * returned pointers stay valid while the program runs.
 */
#include "msgtext/text_table.h"

#include "msgtext/codepage.h"

#include <array>
#include <string>

namespace quendel {
namespace {

constexpr std::size_t kEntries = 1138;
// First slot of each group, in the order of the TextGroup enumerators; D with index 3 is slot 576
// + 3 = 579.
constexpr std::array<std::size_t, 9> kGroupBase = {0, 64, 320, 576, 584, 840, 1107, 1118, 1129};

using Column = std::array<std::string, kEntries>;

struct Columns
{
    Column danish;
    Column english;
    Column swedish;
};

std::size_t Entry(TextGroup group, std::size_t row)
{
    return kGroupBase[static_cast<std::size_t>(group)] + row;
}

void Fill(Column& column, std::span<const LanguageRow> rows)
{
    for (const LanguageRow& r : rows) {
        column[Entry(r.group, r.row)] = ToCp850(r.text);
    }
}

Columns Build()
{
    Columns c;
    for (const SharedRow& r : SharedRows()) {
        const std::size_t e = Entry(r.group, r.row);
        c.danish[e] = ToCp850(r.danish);
        c.english[e] = ToCp850(r.english);
        c.swedish[e] = ToCp850(r.swedish);
    }
    // Filled after the shared rows, so a language's own row wins over a shared one in the same
    // slot.
    Fill(c.danish, DanishRows());
    Fill(c.english, EnglishRows());
    Fill(c.swedish, SwedishRows());
    return c;
}

const Column& ColumnOf(char language)
{
    // Built once even when several threads ask first at the same time, as the language guarantees
    // for a local static.
    static const Columns columns = Build();
    switch (language) {
    case kDanish:
        return columns.danish;
    case kSwedish:
        return columns.swedish;
    default:
        return columns.english;
    }
}

} // namespace

const char* Text(char language, TextGroup group, std::uint8_t index)
{
    const std::size_t e = Entry(group, index);
    // Slots that no row fills hold empty strings, so the result is never null.
    return e < kEntries ? ColumnOf(language)[e].c_str() : "";
}

} // namespace quendel
