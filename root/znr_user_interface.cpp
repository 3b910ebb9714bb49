/*
 * Forwards status, progress, caption and page calls to the main window through one pointer, set by
 * SetMainWindow. The base class shows progress in the status bar; the derived one uses a wait box
 * and keeps its range, position and open flag itself. There BeginProgress must come first, as
 * moves without an open box do nothing. The functions from GetProgressCallback hold `this`, so
 * they must not outlive the object.
 */
#include "root/znr_user_interface.h"

#include "core/imain_window.h"

void CZnrUserInterface::BeginWaitCursor()
{
    if (m_window) {
        m_window->SetWaitCursor(true);
    }
}

void CZnrUserInterface::EndWaitCursor()
{
    if (m_window) {
        m_window->SetWaitCursor(false);
    }
}

void CZnrUserInterface::SetStatusText(const std::string& text)
{
    if (m_window) {
        m_window->SetMessageText(text);
    }
}

void CZnrUserInterface::SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors)
{
    if (m_window) {
        m_window->SetStatusPane(pane, text, colors);
    }
}

void CZnrUserInterface::BeginProgress(int lower, int upper, const std::string&, const std::string&)
{
    if (!m_window) {
        return;
    }
    m_window->SetMessageText("Wait...");
    // Range and position are set before the bar is shown, so it appears at its lower end.
    m_window->SetProgressRange(lower, upper);
    m_window->SetProgressPos(lower);
    m_window->SetProgressStep(1);
    m_window->SetProgressWidth(300);
    m_window->ShowProgress(true);
}

void CZnrUserInterface::EndProgress()
{
    if (m_window) {
        m_window->ShowProgress(false);
    }
}

void CZnrUserInterface::SetProgressPos(int position)
{
    if (m_window) {
        m_window->SetProgressPos(position);
    }
}

void CZnrUserInterface::StepProgress(int n)
{
    for (int i = 0; m_window && i < n; ++i) {
        m_window->StepProgress();
    }
}

void CZnrUserInterface::Idle() {}

// Ignores the number it is given: each call moves the bar one step.
ProgressCallback CZnrUserInterface::GetProgressCallback()
{
    return [this](std::int64_t) {
        StepProgress(1);
        return 0;
    };
}

void CZnrUserInterface::SetCaption(const std::string& vdbName)
{
    if (m_window) {
        m_window->SetTitle(vdbName.empty() ? std::string(kProductName)
                                           : std::string(kProductName) + " - " + vdbName);
    }
}

bool CZnrUserInterface::AddPage(int page, const std::string& label)
{
    return m_window && m_window->AddPage(page, label);
}

bool CZnrUserInterface::RemovePage(int page)
{
    return m_window && m_window->RemovePage(page);
}

void CZnrUserInterface::RemoveAllPages()
{
    if (m_window) {
        m_window->RemoveAllPages();
    }
}

void CZnrUserInterface::SetActivePage(int leftPage, int rightPage)
{
    if (m_window) {
        m_window->SelectPages(leftPage, rightPage);
    }
}

void CZnrUserInterface::ShowPanes(bool show)
{
    if (m_window) {
        m_window->ShowPanes(show);
    }
}

void CZnrUserInterfaceEx::BeginProgress(int lower, int upper, const std::string& caption,
                                        const std::string& message)
{
    // A nested operation leaves the outer one's texts, range and position as they are.
    if (m_waitBoxOpen || !m_window) {
        return;
    }
    m_lower = lower;
    m_upper = upper;
    // A range of 0 to 0 stands for unknown length and becomes 0 to 100, through which StepProgress
    // cycles.
    if (lower == 0 && upper == 0) {
        m_upper = 100;
    }
    m_position = m_lower;
    m_waitBoxOpen = true;
    m_window->OpenWaitBox(caption.empty() ? "Scanning VDR data..." : caption,
                          message.empty() ? "Please wait..." : message, m_lower, m_upper);
}

void CZnrUserInterfaceEx::EndProgress()
{
    if (m_waitBoxOpen) {
        // Cleared even when the window has gone, so that a later BeginProgress can open a box
        // again.
        m_waitBoxOpen = false;
        if (m_window) {
            m_window->CloseWaitBox();
        }
    }
}

void CZnrUserInterfaceEx::SetProgressPos(int position)
{
    if (m_waitBoxOpen && m_window) {
        m_position = position;
        m_window->SetWaitBoxPos(position);
        PumpMessages();
    }
}

void CZnrUserInterfaceEx::StepProgress(int n)
{
    if (!m_waitBoxOpen || !m_window) {
        return;
    }
    // Operations of open-ended length keep the bar cycling through its range.
    const std::int64_t next = std::int64_t(m_position) + n;
    // Overshoot is not carried over: in 0 to 100, 98 plus 5 gives 0, and 0 minus 1 gives 100. The
    // 64-bit sum keeps the addition from overflowing int.
    m_position = next > m_upper ? m_lower : next < m_lower ? m_upper : int(next);
    m_window->SetWaitBoxPos(m_position);
    PumpMessages();
}

void CZnrUserInterfaceEx::Idle()
{
    StepProgress(1);
    PumpMessages();
}

ProgressCallback CZnrUserInterfaceEx::GetProgressCallback()
{
    // Takes the number as an absolute position, unlike the base class. It returns 0 when no box is
    // open and 1 after a move.
    return [this](std::int64_t position) {
        if (!m_waitBoxOpen || !m_window) {
            return 0;
        }
        SetProgressPos(int(position));
        return 1;
    };
}

void CZnrUserInterfaceEx::PumpMessages()
{
    if (m_waitBoxOpen && m_window) {
        m_window->PumpMessages();
    }
}
