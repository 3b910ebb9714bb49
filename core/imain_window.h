#pragma once

#include "platform/user_interface.h"

#include <string>

// The main window as the root's user-interface services use it: its caption, its status bar, its
// "Please wait" box and its page tabs. The user interface implements it; texts are Windows-1252.
class IMainWindow
{
public:
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // The text of the status bar's first pane, shown at once.
    virtual void SetMessageText(const std::string& text) = 0;
    // The text and colours of a text pane of the status bar.
    virtual void SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors) = 0;

    // The status bar's progress control.
    virtual void SetProgressRange(int lower, int upper) = 0;
    virtual void SetProgressPos(int position) = 0;
    virtual void SetProgressStep(int step) = 0;
    virtual void SetProgressWidth(int pixels) = 0;
    virtual void StepProgress() = 0;
    virtual bool ShowProgress(bool show) = 0;

    // The "Please wait" box over the main window, which it disables while shown.
    virtual void OpenWaitBox(const std::string& caption, const std::string& message, int lower,
                             int upper) = 0;
    virtual void SetWaitBoxPos(int position) = 0;
    virtual void CloseWaitBox() = 0;
    // Lets waiting window events run during a long operation.
    virtual void PumpMessages() = 0;

    // The page tabs of both panes.
    virtual bool AddPage(int page, const std::string& label) = 0;
    virtual bool RemovePage(int page) = 0;
    virtual void RemoveAllPages() = 0;
    virtual void SelectPages(int leftPage, int rightPage) = 0;
    virtual void ShowPanes(bool show) = 0;

protected:
    ~IMainWindow() = default;
};
