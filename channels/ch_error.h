#pragma once

#include "channels/channel.h"

#include <string>
#include <vector>

// The errors channel: keeps the last error lines (as many as its page's text window holds), also
// while its window is closed, counts them and shows the count in the main frame. The root's start-up
// errors come first, and again after each reset.
class CChError : public CChannel
{
public:
    static CChannel* Create() { return new CChError(); }

    bool Initialize() override;
    void ProcessEvent(CEvent* event) override;
    void AttachView(QWidget* window) override;
    void DetachView(QWidget* window) override;

    // Opens the window when it is closed and marks the errors seen.
    void ShowErrors();
    // The user cleared the window: its lines go from the channel too, so that an error like the last
    // one cleared is shown again.
    void ClearLines() { m_lines.clear(); }

    int GetErrorCount() const { return m_errorCount; }
    bool HasUnseenErrors() const { return m_unseen; }
    const std::vector<std::string>& GetLines() const { return m_lines; }

private:
    void ReportCount() const;
    void AddStartErrors();
    // Counts and keeps a line unless it is empty or repeats the last one; false then.
    bool AddLine(const std::string& line);

    int m_errorCount = 0;
    bool m_unseen = false;
    std::vector<std::string> m_lines;
};
