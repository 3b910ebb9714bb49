#pragma once

#include "platform/colorref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Button answers of message boxes; the numbers are those the program's dialogs compare with.
enum MessageBoxResult : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7
};

enum class MessageIcon
{
    Error,
    Warning,
    Question,
    Information,
    None
};
enum class MessageButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    AbortRetryIgnore
};

struct MessageBoxRequest
{
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::Error;
    MessageButtons buttons = MessageButtons::Ok;
    unsigned helpId = 0; // no help is shipped: it adds no button
};

// The answer of a box nobody could show or the user closed without a button: the way out that
// changes nothing.
inline int DefaultAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
        return IDNO;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return IDCANCEL;
    case MessageButtons::AbortRetryIgnore:
        return IDABORT;
    default:
        return IDOK;
    }
}

// The colours of a status-bar pane; one left empty is the desktop's own: the button face behind the
// text, the menu text for it.
struct StatusPaneColors
{
    std::optional<COLORREF> background;
    std::optional<COLORREF> text;
};

// Called between items of long operations with the count of items handled so far; a non-zero
// answer means the caller's progress window is open.
using ProgressCallback = std::function<int(std::int64_t count)>;

// How the engine reaches the user: the Qt main window implements it, tests use a scripted fake.
// Texts are Windows-1252 bytes, as everywhere in the engine.
class IZnrUserInterface
{
public:
    virtual ~IZnrUserInterface() = default;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // The text and colours of one text pane of the main window's status bar.
    virtual void SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors) = 0;
    virtual void BeginProgress(int lower, int upper, const std::string& caption,
                               const std::string& message) = 0;
    virtual void EndProgress() = 0;
    virtual void SetProgressPos(int position) = 0;
    virtual void StepProgress(int n) = 0;
    virtual void Idle() = 0;
    virtual ProgressCallback GetProgressCallback() = 0;
    virtual void SetCaption(const std::string& vdbName) = 0;
    virtual bool AddPage(int page, const std::string& label) = 0;
    virtual bool RemovePage(int page) = 0;
    virtual void RemoveAllPages() = 0;
    virtual void SetActivePage(int leftPage, int rightPage) = 0;
    // The page tabs of the main view: shown while a VDB is open.
    virtual void ShowPanes(bool show) = 0;

    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // The configuration wizard; its pages come from the root and the modules.
    virtual bool RunConfigWizard() = 0;
};
