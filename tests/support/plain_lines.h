#pragma once

#include <string>
#include <utility>
#include <vector>

// A log's lines as the recorder's format defines them, worked out the plainest way, to hold the fast
// reader against: CR LF, LF and a lone CR each end a line, and what follows the last line end is a
// line; in each line the first ",PBRO," has the byte after it moved in front of its second comma.
inline std::vector<std::string> PlainLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(std::exchange(line, {}));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    for (std::string& l : lines) {
        const size_t at = l.find(",PBRO,");
        if (at != std::string::npos && at + 6 < l.size()) {
            std::swap(l[at + 5], l[at + 6]);
        }
    }
    return lines;
}
