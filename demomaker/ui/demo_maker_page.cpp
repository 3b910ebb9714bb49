/*
 * Gives the wizard's pages what they share: an identity by dialog number, lookup of controls by
 * number, the way up to the sheet, and fields that grow with their text. Numbers serve as Qt
 * object names, so a page must name its controls by their decimal number for GetDlgItem and Item
 * to find them.
 */
#include "demomaker/ui/demo_maker_page.h"

#include "core/izennorith.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "platform/codepage.h"

#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

CDemoMakerPage::CDemoMakerPage(int dialogId, const char* caption, IZennorith* root, CModuleDemoMaker* module)
    : m_root(root), m_module(module), m_vdbList(root ? root->GetVdbList() : nullptr), m_dialogId(dialogId)
{
    setObjectName(QString::number(dialogId));
    setWindowTitle(FromCp1252(caption));
}

QWidget* CDemoMakerPage::GetDlgItem(int id) const
{
    // The search goes through nested children too and gives null when no control has that name.
    return findChild<QWidget*>(QString::number(id));
}

CDemoMakerPrSheet* CDemoMakerPage::Sheet() const
{
    // The stack, not the sheet, is the page's direct parent, hence the climb through the
    // ancestors.
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* sheet = qobject_cast<CDemoMakerPrSheet*>(parent)) {
            return sheet;
        }
    }
    return nullptr;
}

void CDemoMakerPage::KeepTextWhole(QLineEdit* field)
{
    // The field is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth =
            field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QMargins margins = field->textMargins();
        // The field keeps two pixels either side of its text.
        const QSize contents(field->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() +
                                 4,
                             field->fontMetrics().height());
        field->setMinimumWidth(
            field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field).width());
        // A shown wizard widens at once rather than laying the field over its neighbours meanwhile.
        for (QWidget* widget = field->parentWidget(); widget; widget = widget->parentWidget()) {
            if (widget->layout()) {
                widget->layout()->activate();
            }
        }
    });
}
