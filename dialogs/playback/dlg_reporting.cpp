/*
 * Edits the settings of automatic reporting: two switches, a file name and an interval. The
 * switches decide which other controls are usable, so EnableControls runs once at the start and
 * again after each click on either box. The data exchange honours that state too, leaving out a
 * disabled interval field on saving.
 */
#include "dialogs/playback/dlg_reporting.h"

#include "dialogs/control_exchange.h"
#include "dialogs/file_chooser.h"
#include "platform/path_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgReporting::CDlgReporting(QWidget* parent) : CZnrDialog(kDialogId, "Reporting", parent)
{
    auto* layout = new QVBoxLayout(this);
    QCheckBox* enabled = MakeCheck(kEnabledId, "Reporting enabled");
    QCheckBox* automatic = MakeCheck(kAutomaticId, "Automatic mode enabled");
    layout->addWidget(enabled);
    layout->addWidget(automatic);
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Report file name:"), 0, 0, 1, 2);
    grid->addWidget(MakeEdit(kFileId), 1, 0);
    QPushButton* browse = MakeButton(kBrowseId, "...");
    grid->addWidget(browse, 1, 1);
    grid->addWidget(MakeLabel("Automatic mode time interval:"), 2, 0, 1, 2);
    auto* interval = new QHBoxLayout;
    interval->addWidget(MakeEdit(kIntervalId));
    interval->addWidget(MakeLabel("sec"));
    grid->addLayout(interval, 3, 0);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
    // Only the two boxes are taken here: a full exchange would also check the interval's range and
    // could reject a half-typed number at a mere click.
    for (QCheckBox* box : {enabled, automatic}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            DDX_Check(DataExchange::Save, Item<QCheckBox>(kAutomaticId), m_automatic);
            DDX_Check(DataExchange::Save, Item<QCheckBox>(kEnabledId), m_enabled);
            EnableControls();
        });
    }
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

bool CDlgReporting::OnInitDialog()
{
    // The base class goes first, because EnableControls reads the boxes on screen and not the
    // members.
    const bool running = CZnrDialog::OnInitDialog();
    EnableControls();
    return running;
}

bool CDlgReporting::DoDataExchange(DataExchange exchange)
{
    DDX_Check(exchange, Item<QCheckBox>(kAutomaticId), m_automatic);
    DDX_Check(exchange, Item<QCheckBox>(kEnabledId), m_enabled);
    DDX_Path(exchange, Item<QLineEdit>(kFileId), m_fileName);
    // The interval counts only in automatic mode; while its field is off it keeps its value.
    auto* interval = Item<QLineEdit>(kIntervalId);
    // Without this, an empty or out-of-range number in a field the user cannot reach would keep
    // the dialog from being saved.
    if (exchange == DataExchange::Save && !interval->isEnabled()) {
        return true;
    }
    return DDX_Int(exchange, interval, m_interval, kMinInterval, kMaxInterval);
}

void CDlgReporting::EnableControls()
{
    const bool enabled = Item<QCheckBox>(kEnabledId)->isChecked();
    const bool automatic = Item<QCheckBox>(kAutomaticId)->isChecked();
    EnableItem(kAutomaticId, enabled);
    EnableItem(kFileId, enabled);
    EnableItem(kBrowseId, enabled);
    // The interval needs both switches: with automatic ticked but reporting off, it stays
    // disabled.
    EnableItem(kIntervalId, enabled && automatic);
}

void CDlgReporting::OnBrowse()
{
    std::string path;
    // The path goes into the field only; m_fileName receives it at the exchange.
    if (ChooseTextFile(this, {false, {}, "report.txt"}, path)) {
        Item<QLineEdit>(kFileId)->setText(PathText(path));
    }
}
