#pragma once

#include "platform/colorref.h"

#include <QLineEdit>

// A read-only field that shows a value and never takes the focus, in its usual look or in the
// error look: white on red with the tip "Invalid config". The colours are this field's alone.
class CColorEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CColorEdit(QWidget* parent = nullptr);

    void SetErrorLook(bool error);
    bool IsErrorLook() const { return m_error; }
    COLORREF GetBkColor() const { return m_bkColour; }
    COLORREF GetTextColor() const { return m_textColour; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    COLORREF m_bkColour = 0;
    COLORREF m_textColour = 0;
    bool m_error = false;
};
