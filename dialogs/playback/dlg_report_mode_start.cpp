/*
 * Collects what a report written to a file needs: the time range and sources, handled by the base
 * class, and the writing step, file name and locale switch added here. The scroll bar writes its
 * value into the step field, and that field is what the data exchange reads. On saving, the
 * exchange stops at the first value that fails, so later members keep their old values.
 */
#include "dialogs/playback/dlg_report_mode_start.h"

#include "dialogs/checked_source_tree.h"
#include "dialogs/control_exchange.h"
#include "dialogs/file_chooser.h"
#include "dialogs/store_writes.h"
#include "dialogs/typed_place.h"
#include "platform/path_text.h"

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

CDlgReportModeStart::CDlgReportModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                                         CTimeValue visibleEnd, QWidget* parent)
    : CRangeSourcesDialog(kDialogId, "Play to file", dataStart, dataEnd, visibleStart, visibleEnd, false,
                          parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(MakeLabel("Select data to be stored in report"));
    // Called before the tree, the reverse box and the clear button are placed, since the layouts
    // below take them from the base class.
    MakeSourceChoice();
    m_tree->setMinimumSize(300, 320);
    left->addWidget(m_tree);
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(m_reverseBox);
    treeButtons->addWidget(m_clear);
    left->addLayout(treeButtons);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addLayout(MakeRangeFields(Qt::Vertical));
    auto* step = new QHBoxLayout;
    step->addWidget(MakeLabel("Data writing step"));
    QLineEdit* stepEdit = MakeEdit(kStepId);
    step->addWidget(stepEdit);
    m_spin = new QScrollBar(Qt::Vertical, this);
    m_spin->setObjectName(QString::number(kSpinId));
    // A vertical scroll bar has its minimum at the top; inverting the appearance puts the maximum
    // there.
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

    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_spin, &QScrollBar::valueChanged, this,
            [stepEdit](int value) { stepEdit->setText(QString::number(value)); });
}

bool CDlgReportModeStart::OnInitDialog()
{
    // The range comes before the value: with Qt's default maximum of 99, a step of 200 would be
    // cut to 99. Both calls can write the step field through valueChanged, so they run before the
    // base class sets up the dialog.
    m_spin->setRange(kMinStep, kMaxStep);
    m_spin->setValue(std::clamp(m_step, kMinStep, kMaxStep));
    return CRangeSourcesDialog::OnInitDialog();
}

bool CDlgReportModeStart::DoDataExchange(DataExchange exchange)
{
    if (!DDX_Int(exchange, Item<QLineEdit>(kStepId), m_step, kMinStep, kMaxStep)) {
        return false;
    }
    DDX_Path(exchange, Item<QLineEdit>(kFileId), m_fileName);
    // The file name is checked only on saving; loading shows whatever m_fileName holds.
    if (exchange == DataExchange::Save && (!CheckTypedPlace(m_fileName) || !MayWriteAt(m_fileName))) {
        return false;
    }
    DDX_Check(exchange, Item<QCheckBox>(kLocaleId), m_locale);
    // The report's folder is asked about once all else is taken.
    return CRangeSourcesDialog::DoDataExchange(exchange) &&
           (exchange != DataExchange::Save || CheckFileFolder(m_fileName));
}

void CDlgReportModeStart::OnBrowse()
{
    std::string path;
    if (ChooseTextFile(this, {true, {}, "report.txt"}, path)) {
        // Only the field changes; m_fileName takes the path at the next save, after the same
        // checks as a typed one.
        Item<QLineEdit>(kFileId)->setText(PathText(path));
    }
}
