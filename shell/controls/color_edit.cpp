/*
 * Switches a display-only line edit between its ordinary and its error look; SetErrorLook changes
 * the flag, both colours, palette and tip together, and the constructor uses it to set the first
 * look.
 */
#include "shell/controls/color_edit.h"

#include "shell/colors.h"

CColorEdit::CColorEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    SetErrorLook(false);
}

void CColorEdit::SetErrorLook(bool error)
{
    m_error = error;
    m_bkColour = error ? RGB(255, 0, 0) : GetSysColorRef(COLOR_BTNFACE);
    m_textColour = error ? RGB(255, 255, 255) : GetSysColorRef(COLOR_MENUTEXT);
    QPalette colours = palette();
    // Each colour group is set, so the look holds while the window is inactive or the field
    // disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, ToQColor(m_bkColour));
        colours.setColor(group, QPalette::Text, ToQColor(m_textColour));
    }
    setPalette(colours);
    setToolTip(error ? QStringLiteral("Invalid config") : QString());
    update();
}

void CColorEdit::focusInEvent(QFocusEvent*)
{
    // The field shows; it is never typed into, so it shows no caret either.
    clearFocus();
}
