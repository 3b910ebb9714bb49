// Whether every text of a shown dialog fits the control that shows it.
#include "gallery_layout_check.h"

#include "shell/controls/color_picker.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTreeView>

namespace {

// What the window manager's caption needs besides the title: the icon and a few buttons.
constexpr int kCaptionDecoration = 96;

// Gives the text as drawn, without the ampersands that mark shortcut keys. Doubled ones are parked
// as \x01 first, or the removal would take them too: "&Save && close" becomes "Save & close".
QString Shown(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace('\x01', '&');
    return text;
}

// Class and object name for the messages, with "-" for an unnamed widget, as in "QLabel -".
QString Describe(const QWidget& widget)
{
    const QString name = widget.objectName().isEmpty() ? QStringLiteral("-") : widget.objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()), name);
}

// The room for text inside the control, or -1 when the control shows no single line of text.
int LabelRoom(const QLabel& label)
{
    // Wrapped and rich texts have no single line to measure, so they get the -1 that CheckText
    // skips.
    if (label.wordWrap() || label.text().isEmpty() || label.textFormat() == Qt::RichText) {
        return -1;
    }
    // QLabel's indent is -1 unless set, and max keeps that from adding a pixel. A contents width
    // of 100 with margin 2 and no indent leaves 96.
    return label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
}

// Check boxes and radio buttons ask the style for the area beside their indicator. A push button
// without an icon has its width less a frame on both sides: 75 px with a frame of 2 leaves 71. Any
// other button gives -1 and is not checked.
int ButtonRoom(const QAbstractButton& button)
{
    if (auto* check = qobject_cast<const QCheckBox*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
    }
    if (auto* radio = qobject_cast<const QRadioButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
    }
    if (qobject_cast<const QPushButton*>(&button) && button.icon().isNull()) {
        return button.width() -
               2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    }
    return -1;
}

int EditRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // initFrom does not fill in the line width, and the style takes it off the contents rectangle,
    // so a frameless edit must pass 0 to get its full width.
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    // The line edit keeps two pixels either side of its text.
    return contents.width() - margins.left() - margins.right() - 4;
}

// An editable field scrolls through what the user types; one that only shows a value shows it whole.
bool ShowsOnly(const QLineEdit& edit)
{
    return edit.isReadOnly() || qobject_cast<const CExtDateTimeCtrl*>(&edit);
}

// The style's edit field already leaves out the arrow. An icon on the current item takes its width
// and 4 px more: a field of 100 with a 16 px icon leaves 80. With nothing selected the icon is
// null and nothing is taken off.
int ComboRoom(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return field.width() - (combo.itemIcon(combo.currentIndex()).isNull() ? 0 : combo.iconSize().width() + 4);
}

// The widest of its lines.
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// A negative room means the control is not to be checked. Text exactly as wide as the room fits;
// one pixel more is reported. The width is measured with the widget's own font.
void CheckText(const QWidget& widget, const QString& text, int room, std::vector<std::string>& found)
{
    const int needed = TextWidth(widget.fontMetrics(), text);
    if (room >= 0 && !text.isEmpty() && needed > room) {
        found.push_back(QStringLiteral("%1 \"%2\": %3 px of room for %4 px of text")
                            .arg(Describe(widget), text)
                            .arg(room)
                            .arg(needed)
                            .toStdString());
    }
}

// The header's sections and the rows' cells, column by column.
void CheckColumns(const QTreeView& view, std::vector<std::string>& found)
{
    const QHeaderView* header = view.header();
    const QAbstractItemModel* model = view.model();
    if (!model) {
        return;
    }
    const int margin = view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view.isColumnHidden(column)) {
            continue;
        }
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (!header->isHidden()) {
            // The title needs the style's header margin on both sides: 60 px of text with a margin
            // of 4 needs 68. A hidden header is not checked, but its title still names the column
            // in the message about cells.
            const int needed = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
            if (needed > header->sectionSize(column)) {
                found.push_back(QStringLiteral("%1 heading \"%2\": %3 px for %4 px")
                                    .arg(Describe(view), title)
                                    .arg(header->sectionSize(column))
                                    .arg(needed)
                                    .toStdString());
            }
        }
        // Columns the user sizes, in a list that scrolls sideways past its last one, are his to widen.
        if (!header->stretchLastSection() && header->sectionResizeMode(column) == QHeaderView::Interactive) {
            continue;
        }
        // QTreeView makes sizeHintForColumn protected while its base class has it public, hence
        // the cast. The call is virtual, so the tree view's own version still answers.
        const int needed = static_cast<const QAbstractItemView&>(view).sizeHintForColumn(column);
        if (needed > view.columnWidth(column)) {
            found.push_back(QStringLiteral("%1 column \"%2\": %3 px for %4 px of cells")
                                .arg(Describe(view), title)
                                .arg(view.columnWidth(column))
                                .arg(needed)
                                .toStdString());
        }
    }
}

} // namespace

// Returns one message for each text that is cut, the caption first and then the child controls; an
// empty list means that everything checked fits. The window passed in should be a top-level one,
// already laid out: children are compared with it by their window().
std::vector<std::string> ClippedTexts(const QWidget& window)
{
    std::vector<std::string> found;
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int titleNeeds = title.horizontalAdvance(window.windowTitle()) + kCaptionDecoration;
    // A title 150 px wide needs 246 with the decoration, so a window of 240 is reported. Widgets
    // that are not windows have no caption to check.
    if (window.isWindow() && !window.windowTitle().isEmpty() && window.width() < titleNeeds) {
        found.push_back(QStringLiteral("caption \"%1\": the window is %2 px wide, its title needs %3 px")
                            .arg(window.windowTitle())
                            .arg(window.width())
                            .arg(titleNeeds)
                            .toStdString());
    }
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Leaves out controls that would not be seen, such as those on a tab page that is not
        // current, and those belonging to another window nested under this one.
        if (!widget->isVisibleTo(&window) || widget->window() != &window) {
            continue;
        }
        // The first branch that matches decides, so the program's own controls are tested before
        // the general Qt classes. Editable fields and editable combo boxes fail their conditions
        // and fall through unchecked.
        if (auto* picker = qobject_cast<const CColorPicker*>(widget)) {
            CheckText(*picker, picker->text(), picker->FaceRect().width(), found);
        } else if (qobject_cast<const CDropDownButton*>(widget)) {
            continue;
        } else if (auto* label = qobject_cast<const QLabel*>(widget)) {
            // A label treats an ampersand as a shortcut mark only when it has a buddy; otherwise
            // it is drawn and must be measured.
            CheckText(*label, label->buddy() ? Shown(label->text()) : label->text(), LabelRoom(*label),
                      found);
        } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            CheckText(*button, Shown(button->text()), ButtonRoom(*button), found);
        } else if (auto* edit = qobject_cast<const QLineEdit*>(widget); edit && ShowsOnly(*edit)) {
            // Any echo mode but Normal does not draw the text itself, so an empty string is passed
            // and nothing is reported.
            CheckText(*edit, edit->echoMode() == QLineEdit::Normal ? edit->text() : QString(),
                      EditRoom(*edit), found);
        } else if (auto* combo = qobject_cast<const QComboBox*>(widget); combo && !combo->isEditable()) {
            CheckText(*combo, combo->currentText(), ComboRoom(*combo), found);
        } else if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
            // The title may use the box's width less 16 px: a box of 120 gives it 104.
            CheckText(*group, Shown(group->title()), group->width() - 16, found);
        } else if (auto* view = qobject_cast<const QTreeView*>(widget)) {
            CheckColumns(*view, found);
        }
    }
    return found;
}
