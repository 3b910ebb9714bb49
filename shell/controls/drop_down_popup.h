#pragma once

#include <QWidget>

// The window a picker drops down. As a popup it takes every mouse and key event while it is
// open; a press decides nothing, the release does. It ends as abandoned when the application
// loses the focus (unless a dialog of its own is open) or when it is closed from outside, and it
// deletes itself when it closes.
class CDropDownPopup : public QWidget
{
    Q_OBJECT

protected:
    explicit CDropDownPopup(QWidget* picker);

    // Ends the selection as abandoned and tells the picker.
    virtual void Cancel() = 0;
    // False when the selection has already ended; otherwise it is ending from now on.
    bool BeginEnding();
    // Closes the window once the picker has been told.
    void Finish();
    void SetChildDialogOpen(bool open) { m_childDialogOpen = open; }

    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_ending = false;
    bool m_closing = false;
    bool m_childDialogOpen = false;
};
