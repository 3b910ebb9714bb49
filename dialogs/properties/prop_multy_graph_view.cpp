/*
 * Lists the event sources of a static channel's series and edits the pen colour and width of the
 * selected one. m_selection drives the page through three callbacks: Load copies a source's
 * settings into m_lineWidth and m_dataColor and on to the controls, and Commit takes them back and
 * writes them into the source. The two members therefore buffer one entry at a time. The colour
 * bypasses the data exchange and is taken when a palette is accepted.
 */
#include "dialogs/properties/prop_multy_graph_view.h"

#include "channels/ch_static.h"
#include "dialogs/control_exchange.h"
#include "dialogs/znr_dialog.h"
#include "events/src_event.h"
#include "shell/controls/color_picker.h"
#include "shell/controls/ext_list_ctrl.h"
#include "shell/controls/spin_button_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// m_selection is built on *m_list, so m_list has to stay declared before it in the class.
CPropMultyGraphView::CPropMultyGraphView(QWidget* parent)
    : CPropViewPage(kPageId, "Multy graph view", parent), m_picker(MakeColorPicker(1065, "Data color")),
      m_list(MakeSourceList(1186)),
      m_selection(*m_list, {.enable = [this](bool enable) { EnableItemControls(enable); },
                            .commit = [this](quintptr entry) { Commit(reinterpret_cast<CESrc*>(entry)); },
                            .load = [this](quintptr entry) { Load(reinterpret_cast<CESrc*>(entry)); }})
{
    auto* fields = new QGridLayout;
    QLineEdit* width = MakeEdit(1201);
    fields->addWidget(MakeLabel("Line width"), 0, 0);
    fields->addWidget(width, 0, 1);
    fields->addWidget(MakeSpin(1203, width, 1, 5), 0, 2);
    fields->addWidget(m_picker, 1, 0, 1, 3);
    // These controls are created though hidden, because DoDataExchange and EnableItemControls look
    // them up by number and use them without a null check.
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
    // A preview adjusts just the caption colour. m_dataColor changes on acceptance, so after a
    // cancel ShowPicker can restore the old colour from it.
    connect(m_picker, &CColorPicker::SelChange, this,
            [this] { m_picker->SetTextColor(Complement(m_picker->GetColor())); });
    connect(m_picker, &CColorPicker::SelEndOk, this, [this] {
        m_dataColor = m_picker->GetColor();
        ShowPicker();
    });
    connect(m_picker, &CColorPicker::SelEndCancel, this, &CPropMultyGraphView::ShowPicker);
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
    CESrc* selected = GetSelectedSource();
    return !selected || Commit(selected);
}

// Brings the fields into the page's members but, unlike OnApply, leaves the source's settings
// alone.
bool CPropMultyGraphView::CheckSelected()
{
    return !GetSelectedSource() || UpdateData(true);
}

CESrc* CPropMultyGraphView::GetSelectedSource() const
{
    return reinterpret_cast<CESrc*>(m_selection.Selected());
}

void CPropMultyGraphView::FillList()
{
    std::vector<ListEntry> entries;
    // A null channel or one of another class gives an empty list, and a series without a source is
    // skipped.
    if (auto* channel = dynamic_cast<CChStatic*>(m_channel)) {
        for (const auto& series : channel->GetSeries()) {
            if (CESrc* source = series ? series->GetEventSource() : nullptr) {
                entries.push_back(SourceEntry(source));
            }
        }
    }
    m_selection.Fill(entries);
}

void CPropMultyGraphView::EnableItemControls(bool enable)
{
    for (const int id : {1203, 1065, 1058, 1059, 1201, 1202}) {
        GetDlgItem(id)->setEnabled(enable);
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
    // With a width of 9 the check against 1 to 5 fails: colour and pen style are still written,
    // the old pen width stays, and OnApply passes the false on.
    const bool checked = UpdateData(true);
    if (CGraphSettings* graph = source->GetGraphSettings()) {
        graph->colour = std::int32_t(m_dataColor);
        // The style is set to 0 at each commit, whatever the source had before.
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
