#pragma once

#include "platform/user_interface.h"

class IMainWindow;

// The root's user-interface services over the main window: wait cursor, status text, progress in
// the status bar, caption and page tabs. Before the main window exists (and after it went) they do
// nothing. Message boxes and the wizard belong to the user interface that derives from it.
class CZnrUserInterface : public IZnrUserInterface
{
public:
    static constexpr const char* kProductName = "Velmorant Zennorith";

    void SetMainWindow(IMainWindow* window) { m_window = window; }
    IMainWindow* GetMainWindow() const { return m_window; }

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

protected:
    IMainWindow* m_window = nullptr;
};

// The variant the program uses: long operations report in the "Please wait" box, which stays open
// across nested operations until the outer one ends.
class CZnrUserInterfaceEx : public CZnrUserInterface
{
public:
    void BeginProgress(int lower, int upper, const std::string& caption, const std::string& message) override;
    void EndProgress() override;
    void SetProgressPos(int position) override;
    void StepProgress(int n) override;
    void Idle() override;
    ProgressCallback GetProgressCallback() override;

    bool IsWaitBoxOpen() const { return m_waitBoxOpen; }
    int GetWaitBoxPos() const { return m_position; }

private:
    void PumpMessages();

    bool m_waitBoxOpen = false;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
};
