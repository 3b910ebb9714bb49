#include "dialogs/properties/prop_multy_graph_view.h"

#include "channels/ch_static.h"
#include "dialogs/control_exchange.h"
#include "dialogs/znr_dialog.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "shell/controls/color_picker.h"
#include "shell/controls/ext_list_ctrl.h"
#include "shell/controls/spin_button_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

CESrc* SourceOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CESrc*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

} // namespace

CPropMultyGraphView::CPropMultyGraphView(QWidget* parent)
    : CPropViewPage(kPageId, "Multy graph view", parent), m_picker(MakeColorPicker(1065, "Data color")),
      m_list(MakeSourceList(1186))
{
    auto* fields = new QGridLayout;
    QLineEdit* width = MakeEdit(1201);
    fields->addWidget(MakeLabel("Line width"), 0, 0);
    fields->addWidget(width, 0, 1);
    fields->addWidget(MakeSpin(1203, width, 1, 5), 0, 2);
    fields->addWidget(m_picker, 1, 0, 1, 3);
    for (QWidget* hidden : {static_cast<QWidget*>(MakeCheck(1200, "Align all data at zero")),
                            static_cast<QWidget*>(MakeCheck(1202, "Main channel")),
                            static_cast<QWidget*>(MakeLabel("Y-axis range")),
                            static_cast<QWidget*>(MakeEdit(1059)), static_cast<QWidget*>(MakeEdit(1058))}) {
        hidden->hide();
    }
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_list);
    page->addLayout(fields);
    page->addStretch();
    connect(m_picker, &CColorPicker::SelChange, this,
            [this] { m_picker->SetTextColor(Complement(m_picker->GetColor())); });
    connect(m_picker, &CColorPicker::SelEndOk, this, [this] {
        m_dataColor = m_picker->GetColor();
        ShowPicker();
    });
    connect(m_picker, &CColorPicker::SelEndCancel, this, &CPropMultyGraphView::ShowPicker);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CPropMultyGraphView::OnSelectionChanged);
}

void CPropMultyGraphView::OnInitPage()
{
    ShowPicker();
    FillList();
    EnableItemControls(false);
    UpdateData(false);
}

bool CPropMultyGraphView::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, Item<QCheckBox>(1200), m_alignAtZero);
    if (!DDX_Int(exchange, Item<QLineEdit>(1201), m_lineWidth, 1, 5)) {
        return false;
    }
    ShowPicker();
    return true;
}

bool CPropMultyGraphView::OnApply()
{
    return !m_selected || Commit(m_selected);
}

bool CPropMultyGraphView::CheckSelected()
{
    return !m_selected || UpdateData(true);
}

CESrc* CPropMultyGraphView::GetSelectedSource() const
{
    return m_selected;
}

void CPropMultyGraphView::FillList()
{
    // Emptying the list unselects nothing that could still be committed.
    m_selected = nullptr;
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    auto* channel = dynamic_cast<CChStatic*>(m_channel);
    if (!channel) {
        return;
    }
    for (const auto& series : channel->GetSeries()) {
        CESrc* source = series ? series->GetEventSource() : nullptr;
        if (!source) {
            continue;
        }
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, FromCp1252(source->GetFullName(true, true, true, true, true, true)));
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(source)));
    }
}

void CPropMultyGraphView::EnableItemControls(bool enable)
{
    for (const int id : {1203, 1065, 1058, 1059, 1201, 1202}) {
        GetDlgItem(id)->setEnabled(enable);
    }
}

// Like the list's item notifications: the entry that lost the selection first, then the new one.
void CPropMultyGraphView::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    CESrc* now = selected.isEmpty() ? nullptr : SourceOf(selected.front());
    if (now == m_selected) {
        return;
    }
    CESrc* previous = m_selected;
    m_selected = now;
    if (previous) {
        EnableItemControls(false);
        Commit(previous);
    }
    if (now) {
        EnableItemControls(true);
        Load(now);
    }
}

void CPropMultyGraphView::Load(CESrc* source)
{
    if (const CGraphSettings* graph = source->GetGraphSettings()) {
        m_lineWidth = graph->penWidth;
        m_dataColor = COLORREF(graph->colour);
    }
    UpdateData(false);
}

// A width that fails its check is not stored; the colour chosen is.
bool CPropMultyGraphView::Commit(CESrc* source)
{
    const bool checked = UpdateData(true);
    if (CGraphSettings* graph = source->GetGraphSettings()) {
        graph->colour = std::int32_t(m_dataColor);
        graph->penStyle = 0;
        if (checked) {
            graph->penWidth = m_lineWidth;
        }
    }
    return checked;
}

void CPropMultyGraphView::ShowPicker()
{
    ShowColors(*m_picker, m_dataColor, Complement(m_dataColor));
}
