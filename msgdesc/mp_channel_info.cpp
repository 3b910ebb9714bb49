/*
 * Keeps a described channel type's group and view names within fixed limits and writes the type's
 * dump block.
 */
#include "msgdesc/mp_channel_info.h"

#include "msgdesc/mp_text.h"

#include <iterator>

namespace {

const char* const kGroupingWords[] = {"NONE", "INDEX", "SUB", "MAIN", "ALL", "EMPTY", "OWN"};

void PrintNames(const std::string& line, const std::vector<std::string>& names, std::string& out)
{
    // An empty list leaves out its line; the names "A" and "B" come out as GROUPS = { "A", "B" }.
    if (names.empty()) {
        return;
    }
    out += line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? " " : ", ") + QuotedText(names[i]);
    }
    out += " }\n";
}

} // namespace

void CMP_ChannelInfo::AddGroup(const std::string& name)
{
    // A sixth name is dropped without notice, and a longer name is cut to its first 63 characters.
    if (m_groups.size() < kMaxGroups) {
        m_groups.push_back(name.substr(0, kMaxListName));
    }
}

void CMP_ChannelInfo::AddView(const std::string& key)
{
    if (m_views.size() < kMaxViews) {
        m_views.push_back(key.substr(0, kMaxListName));
    }
}

bool CMP_ChannelInfo::Print(const std::string& indent, std::string& out) const
{
    out += indent + "CHANNEL {\n";
    out += indent + "   NAME = " + QuotedText(m_name) + "\n";
    out += indent + "   DESCRIPTION = " + QuotedText(m_description) + "\n";
    PrintNames(indent + "   GROUPS = {", m_groups, out);
    PrintNames(indent + "   VIEWS = {", m_views, out);
    // Mode 3 prints MAIN; a mode outside the seven words prints NONE instead of reading past the
    // table.
    const bool known = m_groupingMode >= 0 && m_groupingMode < int(std::size(kGroupingWords));
    out += indent + "   GROUPING MODE = " + (known ? kGroupingWords[m_groupingMode] : "NONE") + "\n";
    out += indent + "}\n";
    return true;
}
