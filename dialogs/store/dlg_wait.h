#pragma once

#include "dialogs/znr_dialog.h"

class QProgressBar;

// The modeless "Please wait" box of long operations: a text line over a progress bar. It disables
// its owner while it is open; minimising it minimises the owner, and the owner's restore brings it
// back.
class CDlgWait : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 327;
    static constexpr int kProgressId = 1314;
    static constexpr int kTextId = 1350;

    // A new box over the owner (none for a box of its own), shown; null when it cannot be made.
    static CDlgWait* Show(QWidget* owner);
    // Takes the box down, gives the owner back its input and activates it.
    static void Close(CDlgWait* box);

    QProgressBar* GetProgress() const { return m_progress; }
    // The text line, shown by UpdateData(false).
    std::string m_text;

protected:
    explicit CDlgWait(QWidget* owner);

    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override {}
    void OnCancel() override {}
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QProgressBar* m_progress;
    QWidget* m_owner;
    bool m_disabledOwner = false;
    bool m_hiddenWithOwner = false;
};
