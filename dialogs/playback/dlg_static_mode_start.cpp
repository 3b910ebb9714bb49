#include "dialogs/playback/dlg_static_mode_start.h"

#include "core/izennorith.h"
#include "dialogs/checked_source_tree.h"
#include "dialogs/date_time_fields.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

CDlgStaticModeStart::CDlgStaticModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                                         CTimeValue visibleEnd, QWidget* parent)
    : CZnrDialog(kDialogId, "Graph window setup", parent), m_dataStart(dataStart), m_dataEnd(dataEnd),
      m_visibleStart(visibleStart), m_visibleEnd(visibleEnd),
      m_boundsStartField(MakeDateTimeField(this, kBoundsStartId, false)),
      m_boundsEndField(MakeDateTimeField(this, kBoundsEndId, false)),
      m_rangeStartField(MakeDateTimeField(this, kRangeStartId)),
      m_rangeEndField(MakeDateTimeField(this, kRangeEndId)),
      m_tree(new CCheckedSourceTree(RootDispatcher(), RootGroups(), this)),
      m_reverseBox(MakeCheck(kReverseId, "Reverse source tree")),
      m_clear(MakeButton(kClearId, "Clear all selections"))
{
    m_tree->setObjectName(QString::number(kTreeId));
    QPushButton* help = MakeButton(kHelpId, "Help");
    help->hide();

    auto* times = new QGridLayout;
    times->addWidget(MakeLabel("Bounds:"), 0, 0);
    times->addWidget(m_boundsStartField, 0, 1);
    times->addWidget(m_boundsEndField, 0, 2);
    times->addWidget(MakeLabel("Range:"), 1, 0);
    times->addWidget(m_rangeStartField, 1, 1);
    times->addWidget(m_rangeEndField, 1, 2);
    auto* choice = new QHBoxLayout;
    choice->addWidget(m_reverseBox);
    choice->addStretch();
    choice->addWidget(m_clear);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addLayout(MakeOkCancel());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(times);
    layout->addWidget(MakeLabel("Select control data to be loaded in static mode:"));
    layout->addWidget(m_tree, 1);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    m_boundsStartField->SetTime(m_dataStart);
    m_boundsEndField->SetTime(m_dataEnd);
    m_rangeStartField->SetTime(m_visibleStart);
    m_rangeEndField->SetTime(m_visibleEnd);
    connect(m_tree, &CCheckedSourceTree::ListChanged, this, [this](bool any) { OnListChanged(any); });
    connect(m_reverseBox, &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        m_tree->Reverse(m_reverse != 0);
    });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_tree->Clear(); });
}

bool CDlgStaticModeStart::OnInitDialog()
{
    for (CExtDateTimeCtrl* field :
         {m_boundsStartField, m_boundsEndField, m_rangeStartField, m_rangeEndField}) {
        field->UpdateText();
    }
    CZnrDialog::OnInitDialog();
    m_tree->SetList(m_events);
    m_tree->Fill(m_reverse != 0);
    return true;
}

bool CDlgStaticModeStart::DoDataExchange(DataExchange exchange)
{
    DDX_DateTime(exchange, *m_boundsStartField, m_dataStart);
    DDX_DateTime(exchange, *m_boundsEndField, m_dataEnd);
    DDX_Check(exchange, m_reverseBox, m_reverse);
    return DDX_DateTimeInRange(exchange, *m_rangeStartField, m_visibleStart, m_dataStart, m_dataEnd) &&
           DDX_DateTimeInRange(exchange, *m_rangeEndField, m_visibleEnd, m_dataStart, m_dataEnd);
}

void CDlgStaticModeStart::OnListChanged(bool hasSelection)
{
    EnableItem(kIdOk, hasSelection);
    m_clear->setEnabled(hasSelection);
}

void CDlgStaticModeStart::OnOK()
{
    m_events = m_tree->Collect();
    if (m_events.empty()) {
        EndDialog(kIdCancel);
        return;
    }
    CZnrDialog::OnOK();
}
