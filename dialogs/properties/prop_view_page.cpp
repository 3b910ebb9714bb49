/*
 * Supplies the channel property pages with ready-made controls and with a first fill that waits
 * until the page is shown. The factories store an identifier as the control's object name in
 * decimal, and the controls belong to the page from their creation. A derived page lays them out
 * in its constructor and fills them in OnInitPage, which showEvent calls once.
 */
#include "dialogs/properties/prop_view_page.h"

#include "channels/ui/base_wnd.h"
#include "platform/codepage.h"
#include "shell/controls/color_picker.h"
#include "shell/controls/ext_list_ctrl.h"
#include "shell/controls/font_picker.h"
#include "shell/controls/spin_button_ctrl.h"
#include "shell/dialog_units.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CPropViewPage::CPropViewPage(int pageId, const char* caption, QWidget* parent)
    : CZnrPropertyPage(pageId, caption, parent)
{
    setFont(DialogFont("MS Sans Serif", 8));
}

void CPropViewPage::showEvent(QShowEvent* event)
{
    CZnrPropertyPage::showEvent(event);
    // A page is shown again each time its tab is chosen, and a second fill would replace what the
    // user has typed. The flag is set before OnInitPage, so a show event raised during the filling
    // cannot start it again.
    if (!m_started) {
        m_started = true;
        OnInitPage();
    }
}

QStringList CPropViewPage::FaceNames()
{
    // The names are added in the order of the CBaseWnd face numbers, so the place in the list is
    // the face number.
    QStringList names;
    for (int face = 0; face < CBaseWnd::kFontFaces; ++face) {
        names << FromCp1252(CBaseWnd::GetFontFaceName(face));
    }
    return names;
}

QLabel* CPropViewPage::MakeLabel(const char* text, int id)
{
    auto* label = new QLabel(FromCp1252(text), this);
    // A label made with 0 gets no object name and cannot be looked up by number.
    if (id != 0) {
        label->setObjectName(QString::number(id));
    }
    return label;
}

QLineEdit* CPropViewPage::MakeEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    return edit;
}

QCheckBox* CPropViewPage::MakeCheck(int id, const char* text)
{
    auto* box = new QCheckBox(FromCp1252(text), this);
    box->setObjectName(QString::number(id));
    return box;
}

QPushButton* CPropViewPage::MakeButton(int id, const char* text)
{
    auto* button = new QPushButton(FromCp1252(text), this);
    button->setObjectName(QString::number(id));
    // Inside a dialog Qt makes push buttons auto-default, and Enter typed in a field could then
    // press this one.
    button->setAutoDefault(false);
    return button;
}

CColorPicker* CPropViewPage::MakeColorPicker(int id, const char* text)
{
    auto* picker = new CColorPicker(this);
    picker->setObjectName(QString::number(id));
    picker->setText(FromCp1252(text));
    picker->setMinimumWidth(picker->sizeHint().width());
    picker->SetDefaultText("Default");
    return picker;
}

CFontPicker* CPropViewPage::MakeFontPicker(int id, const char* text)
{
    auto* picker = new CFontPicker(this);
    picker->setObjectName(QString::number(id));
    picker->setText(FromCp1252(text));
    picker->SetFontData(FaceNames(), 0);
    return picker;
}

CSpinButtonCtrl* CPropViewPage::MakeSpin(int id, QLineEdit* buddy, int lowest, int highest)
{
    auto* spin = new CSpinButtonCtrl(this);
    spin->setObjectName(QString::number(id));
    spin->SetBuddy(buddy);
    spin->SetRange32(lowest, highest);
    return spin;
}

CExtListCtrl* CPropViewPage::MakeSourceList(int id)
{
    auto* list = new CExtListCtrl(this);
    list->setObjectName(QString::number(id));
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setColumnCount(1);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(true);
    return list;
}

QLayout* CPropViewPage::MakeDefaultButtons()
{
    // The buttons belong to the page already, but the row has no parent: the caller must add it to
    // a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addWidget(MakeButton(1101, "Set as default"));
    row->addWidget(MakeButton(1102, "Use default"));
    row->addStretch();
    return row;
}

void CPropViewPage::ShowColors(CColorPicker& picker, COLORREF colour, COLORREF textColour)
{
    if (picker.GetColor() != colour) {
        picker.SetColor(colour);
    }
    if (picker.GetTextColor() != textColour) {
        picker.SetTextColor(textColour);
    }
}
