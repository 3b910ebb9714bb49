/*
 * Turns each window call into a line of text in one list, so a test can check both what was shown
 * and in which order. Nothing is drawn, and pages, ranges and positions are not remembered outside
 * the list. The one state kept is whether the progress bar is shown, since ShowProgress has to
 * report it.
 */
#pragma once

#include "core/imain_window.h"
#include "support/fake_user_interface.h"

#include <string>
#include <vector>

// A main window that records every call as one line ("title:...", "status:...", "progress:range:0..9",
// "wait:open:caption:message:0..100", "wait:pos:5", "pump", ...).
class FakeMainWindow : public IMainWindow
{
public:
    void SetTitle(const std::string& title) override { calls.push_back("title:" + title); }
    void SetWaitCursor(bool on) override { calls.push_back(on ? "cursor:wait" : "cursor:normal"); }
    void SetMessageText(const std::string& text) override { calls.push_back("status:" + text); }
    void SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors) override
    {
        // StatusPaneCall builds the line, and it gets the colors as well as the text.
        calls.push_back(StatusPaneCall(pane, text, colors));
    }
    void SetProgressRange(int lower, int upper) override
    {
        calls.push_back("progress:range:" + std::to_string(lower) + ".." + std::to_string(upper));
    }
    void SetProgressPos(int position) override
    {
        calls.push_back("progress:pos:" + std::to_string(position));
    }
    void SetProgressStep(int step) override { calls.push_back("progress:step:" + std::to_string(step)); }
    void SetProgressWidth(int pixels) override
    {
        calls.push_back("progress:width:" + std::to_string(pixels));
    }
    void StepProgress() override { calls.push_back("progress:stepit"); }
    bool ShowProgress(bool show) override
    {
        calls.push_back(show ? "progress:show" : "progress:hide");
        // Read before it is overwritten, as the caller gets the state from before the call: a
        // first show returns false, a second one true.
        const bool previous = progressShown;
        progressShown = show;
        return previous;
    }
    void OpenWaitBox(const std::string& caption, const std::string& message, int lower, int upper) override
    {
        // Caption and message are joined with plain colons and not escaped, so a colon inside
        // either looks like a separator.
        calls.push_back("wait:open:" + caption + ":" + message + ":" + std::to_string(lower) + ".." +
                        std::to_string(upper));
    }
    void SetWaitBoxPos(int position) override { calls.push_back("wait:pos:" + std::to_string(position)); }
    void CloseWaitBox() override { calls.push_back("wait:close"); }
    void PumpMessages() override { calls.push_back("pump"); }
    bool AddPage(int page, const std::string& label) override
    {
        calls.push_back("page:add:" + std::to_string(page) + ":" + label);
        // Succeeds even for a page added before, since no set of pages is kept; RemovePage
        // likewise accepts a page that was never added.
        return true;
    }
    bool RemovePage(int page) override
    {
        calls.push_back("page:remove:" + std::to_string(page));
        return true;
    }
    void RemoveAllPages() override { calls.push_back("page:removeall"); }
    void ShowPanes(bool show) override { calls.push_back(show ? "panes:show" : "panes:hide"); }
    void SelectPages(int leftPage, int rightPage) override
    {
        calls.push_back("page:select:" + std::to_string(leftPage) + ":" + std::to_string(rightPage));
    }

    // Grows until the test clears it.
    std::vector<std::string> calls;
    bool progressShown = false;
};
