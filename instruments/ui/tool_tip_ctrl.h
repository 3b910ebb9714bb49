#pragma once

#include <QRect>
#include <string>
#include <vector>

// The tooltips of one instrument window: a list of tools, each a rectangle of the window with its
// text (Windows-1252 bytes) and id, that the window answers tooltip requests from. A tool added
// twice under one id is held twice; removing an id removes its first tool. The list exists from
// the window's creation on.
class CToolTipCtrl
{
public:
    struct Tool
    {
        QRect rect;
        std::string text;
        int id = 0;
    };

    void Create() { m_exists = true; }
    bool IsWindow() const { return m_exists; }
    void AddTool(const QRect& rect, const std::string& text, int id);
    void DelTool(int id);
    // The first tool whose rectangle holds the point; null when none does.
    const Tool* ToolAt(QPoint point) const;
    const std::vector<Tool>& GetTools() const { return m_tools; }

private:
    bool m_exists = false;
    std::vector<Tool> m_tools;
};
