#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A described channel type, registered with the channel-type registry when the descriptions are put
// to use. It keeps what fits its fields: 5 group and 8 view names of 63 characters, a class name of
// 66.
class CMP_ChannelInfo
{
public:
    static constexpr std::size_t kMaxGroups = 5;
    static constexpr std::size_t kMaxViews = 8;
    static constexpr std::size_t kMaxListName = 63;
    static constexpr std::size_t kMaxClassName = 66;

    // Appends the channel's dump block; CLASS and TITLE MODE are not in it.
    bool Print(const std::string& indent, std::string& out) const;

    void SetName(const std::string& text) { m_name = text; }
    void SetDescription(const std::string& text) { m_description = text; }
    void SetClassName(const std::string& text) { m_className = text.substr(0, kMaxClassName); }
    void SetTitleMode(int mode) { m_titleMode = mode; }
    void SetGroupingMode(int mode) { m_groupingMode = mode; }
    void ClearGroups() { m_groups.clear(); }
    void AddGroup(const std::string& name);
    void ClearViews() { m_views.clear(); }
    void AddView(const std::string& key);

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetClassName() const { return m_className; }
    int GetTitleMode() const { return m_titleMode; }
    int GetGroupingMode() const { return m_groupingMode; }
    const std::vector<std::string>& GetGroups() const { return m_groups; }
    const std::vector<std::string>& GetViews() const { return m_views; }

private:
    std::vector<std::string> m_groups;
    int m_groupingMode = 0;
    std::vector<std::string> m_views;
    std::string m_name;
    std::string m_description;
    std::string m_className;
    int m_titleMode = 0;
};
