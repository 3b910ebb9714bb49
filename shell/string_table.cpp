/*
 * Looks up fixed texts by number in a small constant array, scanned from the front, so the entries
 * need no particular order.
 */
#include "shell/string_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The count is part of the type: a tenth entry needs the 9 raised, while a count too high adds
// entries with number 0 and a null text, from which no std::string may be built.
constexpr std::array<std::pair<int, const char*>, 9> kStrings = {{
    {5001, "Fatal error: 0001   Program terminated\nUnable to register window class\n\nContact to designer"},
    {5002,
     "Fatal error: 0002  Program terminated\nUnable to load bitmap resource\nPossible no enough memory\n"
     "Contact to designer"},
    {5003, "Fatal error: 0003 ( internal )  Program terminated\n\nContact to designer"},
    {5004, "Fatal error: 0004 ( internal ) Unknown error  Program terminated\n\nContact to designer"},
    {5005, "Fatal error: 0005 Font cannot be created \n Program terminated\n\nContact to designer"},
    {kAppTitleString, "Zennorith"},
    // The framework's keyboard-lock indicators of the status bar.
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
}};

} // namespace

std::string LoadAppString(int stringId)
{
    const auto it = std::find_if(kStrings.begin(), kStrings.end(),
                                 [stringId](const auto& entry) { return entry.first == stringId; });
    return it == kStrings.end() ? std::string() : it->second;
}
