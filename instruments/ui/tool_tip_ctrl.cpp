/*
 * Keeps the tools in the order they were added, and that order decides which one answers for a
 * shared point or id.
 */
#include "instruments/ui/tool_tip_ctrl.h"

#include <algorithm>

void CToolTipCtrl::AddTool(const QRect& rect, const std::string& text, int id)
{
    m_tools.push_back({rect, text, id});
}

void CToolTipCtrl::DelTool(int id)
{
    const auto tool =
        std::find_if(m_tools.begin(), m_tools.end(), [id](const Tool& t) { return t.id == id; });
    if (tool != m_tools.end()) {
        m_tools.erase(tool);
    }
}

const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(QPoint point) const
{
    const auto tool = std::find_if(m_tools.begin(), m_tools.end(),
                                   [point](const Tool& t) { return t.rect.contains(point); });
    // Points into the vector, so the result is good only until the next AddTool or DelTool.
    return tool != m_tools.end() ? &*tool : nullptr;
}
