/*
 * Puts the date and time model behind a line edit that supplies the drawing, the click position
 * and the selection. A key goes to the model together with the start of the selection; the model
 * changes its value and answers the field to select. The control then writes the text anew from
 * the model and selects that field, in this order, because setting the text drops the selection.
 * The functions at the end carry a value between the control and a dialog and report one that is
 * out of range.
 */
#include "shell/controls/ext_date_time_ctrl.h"

#include "core/text_utils.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// The application's style with a caret of no width: the field selection is the only marker.
class CNoCaretStyle : public QProxyStyle
{
public:
    // Built from the style's name to get a base style of its own: a proxy given the application's
    // style object would take ownership of it. The parent is needed because QWidget::setStyle
    // takes no ownership.
    explicit CNoCaretStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

bool IsKeypadDigit(const QKeyEvent& event)
{
    // With Num Lock off the keypad sends arrow and Home keys instead, which are no digits and
    // still reach the model.
    return (event.modifiers() & Qt::KeypadModifier) && event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9;
}

} // namespace

CExtDateTimeCtrl::CExtDateTimeCtrl(QWidget* parent) : QLineEdit(parent)
{
    setStyle(new CNoCaretStyle(this));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    UpdateText();
}

void CExtDateTimeCtrl::SetTime(const CTimeValue& value)
{
    m_model.SetTime(value);
    UpdateText();
}

void CExtDateTimeCtrl::GetTime(CTimeValue* out) const
{
    *out = m_model.GetTime();
}

void CExtDateTimeCtrl::UpdateText()
{
    setText(FromCp1252(m_model.Text()));
}

QSize CExtDateTimeCtrl::sizeHint() const
{
    // The style may still change the font, so it is applied before the text is measured.
    ensurePolished();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    // The line edit keeps two pixels either side of its text.
    const int contents = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 4;
    const QSize hint = QLineEdit::sizeHint();
    const QSize fitted =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contents, hint.height()), this);
    // The line edit's own hint does not depend on the text it holds, so it serves only as a lower
    // bound.
    return {std::max(hint.width(), fitted.width()), hint.height()};
}

QSize CExtDateTimeCtrl::minimumSizeHint() const
{
    return {sizeHint().width(), QLineEdit::minimumSizeHint().height()};
}

// Keys the field does not take go on to the dialog (Enter, Escape), never to the line edit.
void CExtDateTimeCtrl::keyPressEvent(QKeyEvent* event)
{
    // Key events start out accepted, so this one is refused first and accepted again once the
    // model has taken the key.
    event->ignore();
    if (isReadOnly() || IsKeypadDigit(*event)) {
        return;
    }
    const std::optional<int> field = m_model.KeyDown(event->key(), SelectionStart());
    if (field) {
        UpdateText();
        ShowField(*field);
        event->accept();
    }
}

void CExtDateTimeCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
}

// The click places the cursor; the field under it is then selected, the current field kept.
void CExtDateTimeCtrl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QLineEdit::mousePressEvent(event);
    // The model is not told of the click. A short year therefore stays as typed until a key
    // selects another field or the focus is lost.
    ShowField(CExtDateTimeModel::FieldAt(SelectionStart()));
}

void CExtDateTimeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
    }
}

void CExtDateTimeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void CExtDateTimeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CExtDateTimeCtrl::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Comes after the base class, which selects the whole text when the focus arrives by Tab.
    ShowField(m_model.CurrentField());
}

void CExtDateTimeCtrl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_model.LeaveField();
    // Leaving may have changed the value: a year typed as 24 has just become 2024.
    UpdateText();
}

int CExtDateTimeCtrl::SelectionStart() const
{
    // The cursor stands behind a selected field. With the year selected it is at 4, which FieldAt
    // counts as the month, so the selection's start has to be asked first.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void CExtDateTimeCtrl::ShowField(int field)
{
    const CExtDateTimeModel::FieldPosition position = CExtDateTimeModel::kFieldPositions[field];
    // Both positions are inclusive, hence the 1: the year, 0 to 3, selects four characters.
    setSelection(position.first, position.last + 1 - position.first);
}

void DDX_DateTime(DataExchange exchange, CExtDateTimeCtrl& control, CTimeValue& value)
{
    if (exchange == DataExchange::Save) {
        control.GetTime(&value);
    } else {
        control.SetTime(value);
    }
}

bool ValidateDateTimeRange(DataExchange exchange, CExtDateTimeCtrl& control, const CTimeValue& low,
                           const CTimeValue& high, const CTimeValue& value)
{
    // Tests the value passed in, not the control's, so when saving, DDX_DateTime has to have
    // filled it before.
    if (low <= value && value <= high) {
        return true;
    }
    return ShowDateTimeRangeError(exchange, control, low, high, value);
}

bool ShowDateTimeRangeError(DataExchange exchange, CExtDateTimeCtrl& control, const CTimeValue& low,
                            const CTimeValue& high, const CTimeValue& value)
{
    if (exchange != DataExchange::Save) {
        return true;
    }
    const int mode = CExtDateTimeModel::kTextMode;
    AppMessageBox(StringFormat("Date&time value %s is invalid.\nPlease type date&time from %s to %s",
                               value.Format(mode).c_str(), low.Format(mode).c_str(),
                               high.Format(mode).c_str()),
                  MessageIcon::Warning);
    control.setFocus();
    return false;
}
