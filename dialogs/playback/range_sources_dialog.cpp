/*
 * Provides the common part of dialogs that choose a time range and a set of sources. A derived
 * dialog has to call MakeRangeFields and MakeSourceChoice before it opens, because OnInitDialog
 * and the data exchange use those controls without a null check. While the dialog is open the tree
 * holds the ticks: m_events seeds it at the start and is refilled from it in OnOK.
 */
#include "dialogs/playback/range_sources_dialog.h"

#include "core/izennorith.h"
#include "dialogs/checked_source_tree.h"
#include "dialogs/date_time_fields.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <tuple>
#include <utility>

namespace {

const CDispatcher* RootDispatcher()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetDispatcher() : nullptr;
}

const CEventGroups* RootGroups()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventGroups() : nullptr;
}

} // namespace

CRangeSourcesDialog::CRangeSourcesDialog(int dialogId, const char* caption, CTimeValue dataStart,
                                         CTimeValue dataEnd, CTimeValue visibleStart, CTimeValue visibleEnd,
                                         bool reversed, QWidget* parent)
    : CZnrDialog(dialogId, caption, parent), m_dataStart(dataStart), m_dataEnd(dataEnd),
      m_visibleStart(visibleStart), m_visibleEnd(visibleEnd), m_reverse(reversed ? 1 : 0)
{}

// With Qt::Vertical, below is 1: "Bounds:" takes rows 0 and 1 and "Range:" rows 2 and 3, with the
// fields all in column 1. With Qt::Horizontal it is 0: each pair shares a row, its end in column
// 2, and "Range:" is row 1.
QGridLayout* CRangeSourcesDialog::MakeRangeFields(Qt::Orientation ends)
{
    auto* grid = new QGridLayout;
    const int below = ends == Qt::Vertical ? 1 : 0;
    const auto addRow = [&](int row, const char* label, int startId, int endId, bool enabled) {
        grid->addWidget(MakeLabel(label), row, 0);
        CExtDateTimeCtrl* start = MakeDateTimeField(this, startId, enabled);
        CExtDateTimeCtrl* end = MakeDateTimeField(this, endId, enabled);
        grid->addWidget(start, row, 1);
        grid->addWidget(end, row + below, 2 - below);
        return std::pair{start, end};
    };
    std::tie(m_boundsStartField, m_boundsEndField) =
        addRow(0, "Bounds:", kBoundsStartId, kBoundsEndId, false);
    std::tie(m_rangeStartField, m_rangeEndField) =
        addRow(1 + below, "Range:", kRangeStartId, kRangeEndId, true);
    m_boundsStartField->SetTime(m_dataStart);
    m_boundsEndField->SetTime(m_dataEnd);
    m_rangeStartField->SetTime(m_visibleStart);
    m_rangeEndField->SetTime(m_visibleEnd);
    return grid;
}

void CRangeSourcesDialog::MakeSourceChoice()
{
    m_tree = new CCheckedSourceTree(RootDispatcher(), RootGroups(), this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_reverseBox = MakeCheck(kReverseId, "Reverse source tree");
    m_clear = MakeButton(kClearId, "Clear all selections");
    connect(m_tree, &CCheckedSourceTree::ListChanged, this, [this](bool any) {
        EnableItem(kIdOk, any);
        m_clear->setEnabled(any);
    });
    // QCheckBox emits clicked for the user's clicks and not for setChecked, so setting the box
    // from code does not turn the tree. TakeReverse runs first because Reverse is given the new
    // m_reverse.
    connect(m_reverseBox, &QCheckBox::clicked, this, [this] {
        TakeReverse();
        m_tree->Reverse(m_reverse != 0);
    });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_tree->Clear(); });
}

bool CRangeSourcesDialog::OnInitDialog()
{
    for (CExtDateTimeCtrl* field :
         {m_boundsStartField, m_boundsEndField, m_rangeStartField, m_rangeEndField}) {
        field->UpdateText();
    }
    const bool running = CZnrDialog::OnInitDialog();
    // The tree is given the ticked sources before it is filled, in the direction m_reverse holds
    // once the base has initialized.
    m_tree->SetList(m_events);
    m_tree->Fill(m_reverse != 0);
    return running;
}

// The limits of the range are the bounds exchanged just before it, so those lines come first. The
// order of the two ends is compared only when both have passed their own check.
bool CRangeSourcesDialog::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, m_reverseBox, m_reverse);
    DDX_DateTime(exchange, *m_boundsStartField, m_dataStart);
    DDX_DateTime(exchange, *m_boundsEndField, m_dataEnd);
    return DDX_DateTimeInRange(exchange, *m_rangeStartField, m_visibleStart, m_dataStart, m_dataEnd) &&
           DDX_DateTimeInRange(exchange, *m_rangeEndField, m_visibleEnd, m_dataStart, m_dataEnd) &&
           DDV_RangeOrder(exchange, *m_rangeStartField, m_visibleStart, m_visibleEnd);
}

// Ending with kIdCancel lets a caller that copies results only on OK keep its old selection, even
// though m_events is already empty by then.
void CRangeSourcesDialog::OnOK()
{
    m_events = m_tree->Collect();
    if (m_events.empty()) {
        EndDialog(kIdCancel);
        return;
    }
    CZnrDialog::OnOK();
}

void CRangeSourcesDialog::TakeReverse()
{
    m_reverse = m_reverseBox->isChecked() ? 1 : 0;
}
