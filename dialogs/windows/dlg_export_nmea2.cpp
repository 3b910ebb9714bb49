/*
 * Lets the user tick any number of sources and choose which extra columns go with the exported
 * sentences. The ticks live in the CCheckedSourceTree, which is given m_events at the start and
 * collected back into it on OK. Its ListChanged signal drives the OK and Clear buttons, while
 * ApplyRules follows the column boxes and the separator list.
 */
#include "dialogs/windows/dlg_export_nmea2.h"

#include "core/izennorith.h"
#include "dialogs/checked_source_tree.h"
#include "events/dispatcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A free function because the tree is needed as an argument of the base constructor, before any
// member of the dialog exists. Without a root object the tree is made with null sources.
CCheckedSourceTree* MakeSourceTree()
{
    IZennorith* root = GetZennorith();
    return new CCheckedSourceTree(root ? root->GetDispatcher() : nullptr,
                                  root ? root->GetEventGroups() : nullptr, nullptr,
                                  SrcTreeCheckBoxes | SrcTreeTypeGeneric);
}

} // namespace

// The base is constructed first, so m_tree already holds the tree from MakeSourceTree when
// m_sources is set, and the static_cast matches the type made there.
CDlgExportNmea2::CDlgExportNmea2(const CTimeValue& dataStart, const CTimeValue& dataEnd,
                                 const CTimeValue& visibleStart, const CTimeValue& visibleEnd,
                                 QWidget* parent)
    : CDlgExportBase(kDialogId, "Export events as text", MakeSourceTree(), dataStart, dataEnd, visibleStart,
                     visibleEnd, parent),
      m_sources(static_cast<CCheckedSourceTree*>(m_tree))
{
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_filterOnBox, m_filterTextEdit, m_localeBox}) {
        hidden->hide();
    }
    m_dateTimeBox = MakeCheck(kDateTimeId, "Include date/time");
    m_dollarBox = MakeCheck(kDollarId, "Include NMEA '$' symbol");
    m_checksumBox = MakeCheck(kChecksumId, "Include NMEA checksum");
    m_timeOffsetBox = MakeCheck(kTimeOffsetId, "Include time offset in milliseconds");
    for (QCheckBox* box : {m_dateTimeBox, m_dollarBox, m_checksumBox, m_timeOffsetBox}) {
        // Inserting at count - 1 keeps the last entry of the layout last and the boxes in the
        // order listed: with 5 entries the first box goes to index 4, and with 6 the next goes to
        // index 5.
        m_options->insertWidget(m_options->count() - 1, box);
    }
    m_clear = MakeButton(kClearId, "Clear all selections");
    m_treeOptions->addWidget(m_clear);

    for (QCheckBox* box : {m_dateTimeBox, m_channelColumnsBox, m_timeOffsetBox}) {
        connect(box, &QCheckBox::clicked, this, &CDlgExportNmea2::ApplyRules);
    }
    connect(m_separatorList, &QComboBox::currentIndexChanged, this, &CDlgExportNmea2::ApplyRules);
    connect(m_sources, &CCheckedSourceTree::ListChanged, this, &CDlgExportNmea2::OnListChanged);
    connect(m_reverseBox, &QCheckBox::clicked, this, [this] {
        // Fill is passed the member, so the box has to be read into m_reverse first.
        UpdateData(true);
        m_sources->Fill(m_reverse != 0);
    });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_sources->Clear(); });
    // A click anywhere on a leaf's row ticks it, not only one on its box.
    connect(m_sources, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
        // The state is noted on the press because Qt toggles a box on release, before itemClicked
        // arrives.
        m_pressed = item;
        m_pressedState = item->checkState(0);
    });
    connect(m_sources, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Rows without a check state have no box, and setCheckState would give them one.
        const bool checkable = item->data(0, Qt::CheckStateRole).isValid();
        // An unchanged state means the click missed the box, so the row is toggled here: Unchecked
        // at press and still Unchecked becomes Checked. If the box itself was hit, Qt has already
        // made it Checked, and a second toggle would undo that.
        if (checkable && item == m_pressed && item->checkState(0) == m_pressedState) {
            item->setCheckState(0, m_pressedState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        m_pressed = nullptr;
    });
}

CDlgExportNmea2::Enabling CDlgExportNmea2::OptionsEnabling(int dateTime, int channelColumns, int timeOffset,
                                                           int separator)
{
    // With only channelColumns set and separator 2 (kComma) the result is {true, false}: the
    // separator can be chosen, but commas are not replaced. With no extra column both are false,
    // whatever the separator.
    const bool columns = dateTime != 0 || channelColumns != 0 || timeOffset != 0;
    return {columns, columns && separator != kComma};
}

bool CDlgExportNmea2::OnInitDialog()
{
    const bool running = CDlgExportBase::OnInitDialog();
    m_sources->SetList(m_events);
    m_sources->Fill(m_reverse != 0);
    ApplyRules();
    return running;
}

bool CDlgExportNmea2::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, m_dateTimeBox, m_dateTime);
    DDX_Check(exchange, m_dollarBox, m_dollar);
    DDX_Check(exchange, m_checksumBox, m_checksum);
    DDX_Check(exchange, m_timeOffsetBox, m_timeOffset);
    return CDlgExportBase::DoDataExchange(exchange);
}

void CDlgExportNmea2::ApplyRules()
{
    const Enabling enabling = OptionsEnabling(m_dateTimeBox->isChecked(), m_channelColumnsBox->isChecked(),
                                              m_timeOffsetBox->isChecked(), m_separatorList->currentIndex());
    m_separatorList->setEnabled(enabling.separator);
    m_replaceCommasBox->setEnabled(enabling.replaceCommas);
}

void CDlgExportNmea2::OnListChanged(bool hasSelection)
{
    EnableItem(kIdOk, hasSelection);
    m_clear->setEnabled(hasSelection);
}

void CDlgExportNmea2::OnOK()
{
    const std::vector<CESrc*>& chosen = m_sources->Collect();
    m_events.assign(chosen.begin(), chosen.end());
    // With nothing ticked the dialog ends as Cancel, with m_events already emptied.
    if (m_events.empty()) {
        EndDialog(kIdCancel);
        return;
    }
    EndWithRange();
}
