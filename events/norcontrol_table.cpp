/*
 * Learns the tags of a sub source and their texts from tables laid out in '#' lines. ReadFile
 * looks the source up through SetSource, gathers the '#' lines into a block and hands it to
 * ConvertBlock once a blank or "##" line closes it. ConvertBlock works out the tag and text
 * columns from what the lines have in common and stores each pair through SetText; Label reads
 * them back.
 */
#include "events/norcontrol_table.h"

#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_text.h"
#include "platform/text_line_reader.h"

#include <algorithm>

namespace {

// The sources file keeps a tag or a text up to a NUL byte, at most its first 63 bytes.
constexpr std::size_t kStoredLength = 63;

// The text as the sources file gives it back.
std::string Stored(const std::string& text)
{
    // Without a NUL, find gives npos and min picks 63; QuoteSafe sees only what the cut leaves.
    return QuoteSafe(text.substr(0, std::min(text.find('\0'), kStoredLength)));
}

} // namespace

void CNorcontrolTable::Reset()
{
    m_main = m_subNumber = 0;
    m_sub = nullptr;
    m_texts.clear();
}

void CNorcontrolTable::SetSource(int main, int sub)
{
    m_main = main;
    m_subNumber = sub;
    m_sub = m_tree.FindSub(main, sub);
}

void CNorcontrolTable::SetText(const std::string& tag, const std::string& text)
{
    // The stored form is tested, not the raw tag; a repeated tag takes the later text.
    if (std::string key = Stored(tag); !key.empty()) {
        m_texts[std::move(key)] = Stored(text);
    }
}

std::string CNorcontrolTable::Label(const std::string& name) const
{
    const auto it = m_texts.find(name);
    return it == m_texts.end() ? "[" + name + "]" : "[" + name + "] " + it->second;
}

bool CNorcontrolTable::ReadFile(int main, int sub, const std::string& path)
{
    SetSource(main, sub);
    if (!m_sub) {
        return false;
    }
    // Cleared before the file is opened, so a failed open leaves no texts, while an unknown source
    // keeps the old ones.
    m_texts.clear();
    CTextLineReader file(path);
    if (!file.IsOpen()) {
        return false;
    }
    std::vector<std::string> block;
    bool pending = false;
    for (std::string line; file.Next(line);) {
        TrimString(line);
        const bool endLine = line.empty() || line.rfind("##", 0) == 0;
        if (endLine) {
            if (pending) {
                ConvertBlock(block);
            }
            block.clear();
            pending = false;
        } else if (line[0] == '#') {
            block.push_back(line);
            pending = true;
        }
    }
    return true;
}

void CNorcontrolTable::ConvertBlock(const std::vector<std::string>& block)
{
    std::size_t width = 0;
    for (const std::string& line : block) {
        width = std::max(width, line.size());
    }
    // A column keeps ' ', '#' or '/' only when every line reaching it has that character there.
    std::string mask(width, '-');
    for (const std::string& line : block) {
        for (std::size_t p = 0; p < line.size(); ++p) {
            const char c = line[p];
            char& m = mask[p];
            if (c == ' ' || c == '#' || c == '/') {
                m = (m == '-' || m == c) ? c : 'A';
            } else {
                m = 'A';
            }
        }
    }
    // Column 0 is the '#' that begins each line. "# AB1 // Speed" over "# CD  // Course" gives the
    // mask "# AAA // AAAAAA": the tag spans columns 2 to 4, the text starts at 9.
    std::size_t start = 1;
    while (start < width && mask[start] == ' ') {
        ++start;
    }
    if (start >= width || mask[start] != 'A') {
        return;
    }
    std::size_t tagEnd = start;
    while (tagEnd + 1 < width && mask[tagEnd + 1] == 'A') {
        ++tagEnd;
    }
    std::size_t textStart = tagEnd + 1;
    while (textStart < width && mask[textStart] != '/') {
        ++textStart;
    }
    if (textStart >= width) {
        return;
    }
    while (textStart < width && mask[textStart] == '/') {
        ++textStart;
    }
    while (textStart < width && mask[textStart] == ' ') {
        ++textStart;
    }
    if (textStart >= width) {
        return;
    }
    // A line of the block shorter than the tag's columns names no tag.
    for (const std::string& line : block) {
        // substr throws for a start beyond the end, hence the size tests; a length running past
        // the end is merely cut.
        std::string tag = start < line.size() ? line.substr(start, tagEnd + 1 - start) : std::string();
        std::string text = textStart < line.size() ? line.substr(textStart) : std::string();
        SetText(TrimString(tag), TrimString(text));
    }
}
