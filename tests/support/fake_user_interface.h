#pragma once

#include "platform/message_box.h"
#include "platform/user_interface.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

// One status-pane call as the fakes record it: "pane:1:text:00FFFF:menutext", a colour as the six
// hex digits of its COLORREF, the desktop's own as "face" (background) and "menutext" (text).
inline std::string StatusPaneCall(int pane, const std::string& text, const StatusPaneColors& colors)
{
    auto colour = [](const std::optional<COLORREF>& value, const char* desktop) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%06X", value.value_or(0));
        return value ? std::string(hex) : std::string(desktop);
    };
    return "pane:" + std::to_string(pane) + ":" + text + ":" + colour(colors.background, "face") + ":" +
           colour(colors.text, "menutext");
}

// Scripted user-interface services: message boxes take their answers from a queue given in advance
// (the buttons' default answer when it is empty), and every call is recorded as one line of text, e.g.
// "box:Zennorith error:Cannot open", "status:Wait...", "progress:0..100:caption:message",
// "pane:1:text:00FFFF:menutext" (StatusPaneCall).
// A message box fails the test unless an ExpectMessageBoxes lives.
class FakeUserInterface : public IZnrUserInterface
{
public:
    // Becomes the message-box target for its lifetime.
    FakeUserInterface();
    ~FakeUserInterface() override;

    std::deque<int> answers;
    bool wizardAnswer = false;
    std::vector<std::string> calls;
    std::vector<MessageBoxRequest> boxes;

    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void SetStatusText(const std::string& text) override;
    void SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors) override;
    void BeginProgress(int lower, int upper, const std::string& caption, const std::string& message) override;
    void EndProgress() override;
    void SetProgressPos(int position) override;
    void StepProgress(int n) override;
    void Idle() override;
    ProgressCallback GetProgressCallback() override;
    void SetCaption(const std::string& vdbName) override;
    bool AddPage(int page, const std::string& label) override;
    bool RemovePage(int page) override;
    void RemoveAllPages() override;
    void SetActivePage(int leftPage, int rightPage) override;
    void ShowPanes(bool show) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    bool RunConfigWizard() override;

private:
    IZnrUserInterface* m_previous;
};
