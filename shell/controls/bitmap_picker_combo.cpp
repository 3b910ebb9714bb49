/*
 * Shows pictures in a combo box, with one drawing routine for the popup's rows and the closed
 * field. AddBitmap keeps each picture's address in the item data and raises the size maxima that
 * all rows share. The delegate and paintEvent both go through DrawItem, which reads these back.
 * The size hints add the style's frame to the row height so that the field has room for a full
 * row.
 */
#include "shell/controls/bitmap_picker_combo.h"

#include "platform/codepage.h"
#include "shell/colors.h"
#include "shell/drawing.h"
#include "shell/frame_drawing.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

const QColor kTransparent(0, 255, 255);
constexpr int kBitmapRole = Qt::UserRole + 1;

class CBitmapPickerDelegate : public QStyledItemDelegate
{
public:
    // The combo is also the QObject parent, so it deletes the delegate and m_combo needs no
    // ownership.
    explicit CBitmapPickerDelegate(CBitmapPickerCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_combo->DrawItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected,
                          option.state & QStyle::State_HasFocus);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The height is the row height (tallest plus 6), not the one MeasureItem gives (tallest
        // plus 2).
        return {m_combo->MeasureItem().width(), m_combo->GetItemHeight(index.row())};
    }

private:
    CBitmapPickerCombo* m_combo;
};

} // namespace

CBitmapPickerCombo::CBitmapPickerCombo(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CBitmapPickerDelegate(this));
}

int CBitmapPickerCombo::AddBitmap(const QPixmap* bitmap, const char* text)
{
    const int index = count();
    addItem(FromCp1252(text ? text : ""));
    // Only the address is stored, as a number; a null picture is stored as 0 and reads back as
    // null.
    setItemData(index, QVariant::fromValue(quintptr(bitmap)), kBitmapRole);
    if (bitmap) {
        m_widest = std::max(m_widest, bitmap->width());
        m_tallest = std::max(m_tallest, bitmap->height());
    }
    // Pictures 16 and 24 high give 30 for every row, earlier ones included, so both the combo's
    // geometry and the popup's layout are redone.
    m_itemHeight = m_tallest + 6;
    updateGeometry();
    view()->doItemsLayout();
    return index;
}

int CBitmapPickerCombo::GetItemHeight(int) const
{
    return m_itemHeight;
}

QSize CBitmapPickerCombo::MeasureItem() const
{
    return {m_widest + 2, m_tallest + 2};
}

const QPixmap* CBitmapPickerCombo::BitmapOf(int index) const
{
    // An index without data, such as -1, yields an invalid variant, hence 0 and a null pointer.
    return reinterpret_cast<const QPixmap*>(itemData(index, kBitmapRole).value<quintptr>());
}

void CBitmapPickerCombo::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected,
                                  bool focus) const
{
    painter.save();
    // When disabled, what is already painted stays as background and the text takes the painter's
    // current pen.
    if (isEnabled()) {
        painter.fillRect(rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW, palette()));
        painter.setPen(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT, palette()));
        if (focus) {
            DrawFocusRect(painter, rect);
        }
    }
    const QPixmap* bitmap = index >= 0 ? BitmapOf(index) : nullptr;
    if (bitmap && !bitmap->isNull()) {
        const QString text = itemText(index);
        if (text.isEmpty()) {
            const QPoint at(rect.left() + (rect.width() - bitmap->width()) / 2,
                            rect.top() + (rect.height() - bitmap->height()) / 2);
            DrawTransparentBitmap(painter, at, *bitmap, kTransparent);
        } else {
            // Centring the tallest picture, not this one, lines up the tops: in a row 30 high with
            // a tallest of 24, each starts 3 down.
            const int top = rect.top() + rect.height() / 2 - m_tallest / 2;
            DrawTransparentBitmap(painter, {rect.left() + 2, top}, *bitmap, kTransparent);
            // Starting after the widest picture puts the texts in one column.
            const QRect textRect(rect.left() + m_widest + 4, rect.top(), rect.width() - m_widest - 4,
                                 rect.height());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
    painter.restore();
}

int CBitmapPickerCombo::FrameHeight() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The size is only a probe: if the style leaves an edit field 94 high out of 100, the frame
    // takes 6.
    option.rect = QRect(0, 0, 100, 100);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return 100 - field.height();
}

QSize CBitmapPickerCombo::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    size.setHeight(std::max(size.height(), m_itemHeight + FrameHeight()));
    return size;
}

QSize CBitmapPickerCombo::minimumSizeHint() const
{
    QSize size = QComboBox::minimumSizeHint();
    size.setHeight(std::max(size.height(), m_itemHeight + FrameHeight()));
    return size;
}

void CBitmapPickerCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style leaves the content to DrawItem.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Comes after the frame because it fills the field; with no choice, index -1, only background
    // and focus are drawn.
    DrawItem(painter, field, currentIndex(), hasFocus(), hasFocus());
}
