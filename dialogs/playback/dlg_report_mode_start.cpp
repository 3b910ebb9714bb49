#include "dialogs/playback/dlg_report_mode_start.h"

#include "core/izennorith.h"
#include "dialogs/checked_source_tree.h"
#include "dialogs/control_exchange.h"
#include "dialogs/date_time_fields.h"
#include "dialogs/file_chooser.h"
#include "events/dispatcher.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

CDispatcher* Dispatcher()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetDispatcher() : nullptr;
}

CEventGroups* EventGroups()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventGroups() : nullptr;
}

} // namespace

CDlgReportModeStart::CDlgReportModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                                         CTimeValue visibleEnd, QWidget* parent)
    : CZnrDialog(kDialogId, "Play to file", parent), m_dataStart(dataStart), m_dataEnd(dataEnd),
      m_visibleStart(visibleStart), m_visibleEnd(visibleEnd)
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(MakeLabel("Select data to be stored in report"));
    m_tree = new CCheckedSourceTree(Dispatcher(), EventGroups(), this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setMinimumSize(300, 320);
    left->addWidget(m_tree);
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(MakeCheck(kReverseId, "Reverse source tree"));
    QPushButton* clear = MakeButton(kClearId, "Clear all selections");
    treeButtons->addWidget(clear);
    left->addLayout(treeButtons);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* times = new QGridLayout;
    times->addWidget(MakeLabel("Bounds:"), 0, 0);
    times->addWidget(MakeDateTimeField(this, kBoundsStartId), 0, 1);
    times->addWidget(MakeDateTimeField(this, kBoundsEndId), 1, 1);
    times->addWidget(MakeLabel("Range:"), 2, 0);
    times->addWidget(MakeDateTimeField(this, kRangeStartId), 2, 1);
    times->addWidget(MakeDateTimeField(this, kRangeEndId), 3, 1);
    right->addLayout(times);
    auto* step = new QHBoxLayout;
    step->addWidget(MakeLabel("Data writing step"));
    QLineEdit* stepEdit = MakeEdit(kStepId);
    step->addWidget(stepEdit);
    m_spin = new QScrollBar(Qt::Vertical, this);
    m_spin->setObjectName(QString::number(kSpinId));
    m_spin->setInvertedAppearance(true);
    m_spin->setInvertedControls(true);
    m_spin->setFixedHeight(stepEdit->sizeHint().height());
    step->addWidget(m_spin);
    step->addWidget(MakeLabel("sec"));
    right->addLayout(step);
    right->addWidget(MakeLabel("Report file name"));
    auto* file = new QHBoxLayout;
    file->addWidget(MakeEdit(kFileId));
    QPushButton* browse = MakeButton(kBrowseId, ">>");
    file->addWidget(browse);
    right->addLayout(file);
    right->addWidget(MakeCheck(kLocaleId, "Use locale settings"));
    right->addStretch();
    right->addLayout(MakeOkCancel());
    QPushButton* help = MakeButton(kHelpId, "Help");
    help->hide();
    right->addWidget(help);
    layout->addLayout(right);

    GetDlgItem(kBoundsStartId)->setEnabled(false);
    GetDlgItem(kBoundsEndId)->setEnabled(false);
    Item<CExtDateTimeCtrl>(kBoundsStartId)->SetTime(m_dataStart);
    Item<CExtDateTimeCtrl>(kBoundsEndId)->SetTime(m_dataEnd);
    Item<CExtDateTimeCtrl>(kRangeStartId)->SetTime(m_visibleStart);
    Item<CExtDateTimeCtrl>(kRangeEndId)->SetTime(m_visibleEnd);

    connect(m_tree, &CCheckedSourceTree::ListChanged, this, [this](bool chosen) { EnableChoice(chosen); });
    connect(Item<QCheckBox>(kReverseId), &QCheckBox::clicked, this, [this] { OnReverse(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_spin, &QScrollBar::valueChanged, this,
            [stepEdit](int value) { stepEdit->setText(QString::number(value)); });
}

bool CDlgReportModeStart::OnInitDialog()
{
    for (const int id : {kBoundsStartId, kBoundsEndId, kRangeStartId, kRangeEndId}) {
        Item<CExtDateTimeCtrl>(id)->UpdateText();
    }
    m_spin->setRange(kMinStep, kMaxStep);
    m_spin->setValue(std::clamp(m_step, kMinStep, kMaxStep));
    const bool running = CZnrDialog::OnInitDialog();
    m_tree->SetList(m_events);
    m_tree->Fill(m_reverse != 0);
    return running;
}

bool CDlgReportModeStart::DoDataExchange(DataExchange exchange)
{
    if (!DDX_Int(exchange, Item<QLineEdit>(kStepId), m_step, kMinStep, kMaxStep)) {
        return false;
    }
    DDX_Path(exchange, Item<QLineEdit>(kFileId), m_fileName);
    DDX_Check(exchange, Item<QCheckBox>(kLocaleId), m_locale);
    DDX_Check(exchange, Item<QCheckBox>(kReverseId), m_reverse);
    auto& boundsStart = *Item<CExtDateTimeCtrl>(kBoundsStartId);
    auto& boundsEnd = *Item<CExtDateTimeCtrl>(kBoundsEndId);
    auto& rangeStart = *Item<CExtDateTimeCtrl>(kRangeStartId);
    auto& rangeEnd = *Item<CExtDateTimeCtrl>(kRangeEndId);
    DDX_DateTime(exchange, boundsStart, m_dataStart);
    DDX_DateTime(exchange, boundsEnd, m_dataEnd);
    return DDX_DateTimeInRange(exchange, rangeStart, m_visibleStart, m_dataStart, m_dataEnd) &&
           DDX_DateTimeInRange(exchange, rangeEnd, m_visibleEnd, m_dataStart, m_dataEnd);
}

void CDlgReportModeStart::EnableChoice(bool hasSelection)
{
    EnableItem(kIdOk, hasSelection);
    EnableItem(kClearId, hasSelection);
}

void CDlgReportModeStart::OnReverse()
{
    m_reverse = Item<QCheckBox>(kReverseId)->isChecked() ? 1 : 0;
    m_tree->Reverse(m_reverse != 0);
}

void CDlgReportModeStart::OnClear()
{
    m_tree->Clear();
}

void CDlgReportModeStart::OnBrowse()
{
    std::string path;
    if (ChooseTextFile(this, {true, {}, "report.txt"}, path)) {
        Item<QLineEdit>(kFileId)->setText(PathText(path));
    }
}

void CDlgReportModeStart::OnOK()
{
    m_events = m_tree->Collect();
    if (m_events.empty()) {
        EndDialog(kIdCancel);
        return;
    }
    if (UpdateData(true)) {
        EndDialog(kIdOk);
    }
}
