/*
 * Turns the layout's style and alignment texts into bits, and style bits back into texts. A text
 * is cut at its bars, each piece is looked up in a name table and the bits found are ORed
 * together. One unknown piece makes a bar or arc-bar text fail as a whole, while an alignment text
 * skips it. The way back tests the bits in a fixed order, so a style can return with its names
 * rearranged.
 */
#include "conning/layout_styles.h"

#include <span>
#include <vector>

namespace {

struct StyleName
{
    const char* name;
    std::uint32_t bits;
};

constexpr StyleName kAlignNames[] = {
    {"DT_LEFT", 0},           {"DT_TOP", 0},         {"DT_VCENTER", DT_VCENTER}, {"DT_BOTTOM", DT_BOTTOM},
    {"DT_CENTER", DT_CENTER}, {"DT_RIGHT", DT_RIGHT}};

constexpr StyleName kBarNames[] = {{"BI_VERT", BI_VERT},         {"BI_HORZ", BI_HORZ},
                                   {"BI_DIALTOP", BI_DIALTOP},   {"BI_DIALBOTTOM", BI_DIALBOTTOM},
                                   {"BI_DIALLEFT", BI_DIALLEFT}, {"BI_DIALRIGHT", BI_DIALRIGHT},
                                   {"BI_BORDER", BI_BORDER},     {"BI_BIDIRECT", BI_BIDIRECT},
                                   {"BI_NOSCALE", BI_NOSCALE},   {"BI_NODIGITSCALE", BI_NODIGITSCALE}};

constexpr StyleName kArcBarNames[] = {{"ABI_DIALTOP", ABI_DIALTOP},
                                      {"ABI_DIALBOTTOM", ABI_DIALBOTTOM},
                                      {"ABI_BORDER", ABI_BORDER},
                                      {"ABI_NOSCALE", ABI_NOSCALE},
                                      {"ABI_NODIGITSCALE", ABI_NODIGITSCALE}};

// The pieces between "|", blanks removed; empty pieces are skipped.
std::vector<std::string> Pieces(const std::string& text)
{
    // Starting with one empty piece gives back() something to append to. "A||B" makes three
    // pieces, and the empty middle one is erased below.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == '|') {
            pieces.emplace_back();
        } else if (c != ' ' && c != '\t') {
            pieces.back() += c;
        }
    }
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}

const StyleName* Find(std::span<const StyleName> names, const std::string& piece)
{
    // The first prefix match wins, so a name that begins with another name of its table would have
    // to stand before it; no table has such a pair now.
    for (const StyleName& entry : names) {
        if (piece.starts_with(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

bool ParseStyle(std::span<const StyleName> names, const std::string& text, std::uint32_t& bits)
{
    const std::vector<std::string> pieces = Pieces(text);
    std::uint32_t parsed = 0;
    for (const std::string& piece : pieces) {
        const StyleName* entry = Find(names, piece);
        if (!entry) {
            return false;
        }
        parsed |= entry->bits;
    }
    // A blank text gives the loop nothing to reject, so it is refused here.
    if (pieces.empty()) {
        return false;
    }
    // Both refusals lie above this line, which is what keeps the caller's value on failure.
    // "BI_HORZ | BI_DIALTOP" arrives here as 2 | 4 = 6.
    bits = parsed;
    return true;
}

void Join(std::string& text, bool set, const char* name)
{
    if (set) {
        text += text.empty() ? name : std::string("|") + name;
    }
}

} // namespace

int ParseAlign(const std::string& text)
{
    // DT_LEFT and DT_TOP are 0, so they read the same as an empty text; "DT_CENTER|DT_VCENTER"
    // gives 1 | 4 = 5.
    int flags = 0;
    for (const std::string& piece : Pieces(text)) {
        if (const StyleName* entry = Find(kAlignNames, piece)) {
            flags |= int(entry->bits);
        }
    }
    return flags;
}

bool ParseBarStyle(const std::string& text, std::uint32_t& bits)
{
    return ParseStyle(kBarNames, text, bits);
}

bool ParseArcBarStyle(const std::string& text, std::uint32_t& bits)
{
    return ParseStyle(kArcBarNames, text, bits);
}

std::string BarStyleText(std::uint32_t bits)
{
    std::string text;
    Join(text, bits & BI_BORDER, "BI_BORDER");
    Join(text, bits & BI_BIDIRECT, "BI_BIDIRECT");
    Join(text, bits & BI_NOSCALE, "BI_NOSCALE");
    Join(text, bits & BI_NODIGITSCALE, "BI_NODIGITSCALE");
    // Bits 4 and 8 have two names each, and the direction picks the one written: 21 becomes
    // "BI_BORDER|BI_VERT|BI_DIALLEFT", 22 becomes "BI_BORDER|BI_HORZ|BI_DIALTOP". With both
    // direction bits set, vertical wins.
    if (bits & BI_VERT) {
        Join(text, true, "BI_VERT");
        Join(text, bits & BI_DIALLEFT, "BI_DIALLEFT");
        Join(text, bits & BI_DIALRIGHT, "BI_DIALRIGHT");
    } else if (bits & BI_HORZ) {
        Join(text, true, "BI_HORZ");
        Join(text, bits & BI_DIALTOP, "BI_DIALTOP");
        Join(text, bits & BI_DIALBOTTOM, "BI_DIALBOTTOM");
    }
    return text.empty() ? "BI_VERT" : text;
}

std::string ArcBarStyleText(std::uint32_t bits)
{
    std::string text;
    Join(text, bits & ABI_BORDER, "ABI_BORDER");
    Join(text, bits & ABI_NOSCALE, "ABI_NOSCALE");
    Join(text, bits & ABI_NODIGITSCALE, "ABI_NODIGITSCALE");
    Join(text, bits & ABI_DIALTOP, "ABI_DIALTOP");
    Join(text, bits & ABI_DIALBOTTOM, "ABI_DIALBOTTOM");
    return text.empty() ? "ABI_DIALBOTTOM" : text;
}
