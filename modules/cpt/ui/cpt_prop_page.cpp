/*
 * Builds the page that runs one CPT channel's link by hand. The constructor makes the controls,
 * names each by its numeric id and wires them to the channel, and GetDlgItem finds them again by
 * that name. The page keeps no copy of the link's state: showEvent and the start and stop handlers
 * end in UpdateButtons, which asks the channel afresh.
 */
#include "modules/cpt/ui/cpt_prop_page.h"

#include "modules/cpt/ch_cpt.h"
#include "modules/cpt/cpt_link_settings.h"
#include "modules/cpt/ui/com_port_settings.h"
#include "platform/codepage.h"
#include "platform/user_interface.h"
#include "shell/dialog_units.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

CCptPropPage::CCptPropPage(CChCpt& channel) : m_channel(channel)
{
    setObjectName(QString::number(kPageId));
    setWindowTitle(FromCp1252("Com Port Translator"));
    setFont(DialogFont("MS Sans Serif", 8));
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeButton(kSettingsId, "Port Settings"), 0, 0);
    layout->addWidget(MakeButton(kStartId, "Start"), 1, 0);
    layout->addWidget(MakeButton(kStopId, "Stop"), 2, 0);
    auto* enabled = new QCheckBox(FromCp1252("enabled"), this);
    enabled->setObjectName(QString::number(kEnabledId));
    layout->addWidget(enabled, 3, 0);
    layout->setRowStretch(4, 1);
    for (const int id : {1020, 1021}) {
        auto* list = new QListWidget(this);
        list->setObjectName(QString::number(id));
        list->hide();
    }
    // The hidden buttons are still children of the page, so GetDlgItem finds them by id like the
    // others.
    for (const auto& [id, text] : {std::pair{1373, ">>"}, {1365, ">"}, {1011, "<"}, {1374, "<<"}}) {
        MakeButton(id, text)->hide();
    }
    connect(Item<QPushButton>(kSettingsId), &QPushButton::clicked, this, [this] { OnPortSettings(); });
    connect(Item<QPushButton>(kStartId), &QPushButton::clicked, this, [this] { OnStart(); });
    connect(Item<QPushButton>(kStopId), &QPushButton::clicked, this, [this] { OnStop(); });
    connect(enabled, &QCheckBox::toggled, this, [this](bool on) { m_channel.SetEnabled(on); });
}

// Looks the child up by its object name, the id in decimal, so a control made without that name is
// not found and gives null.
QWidget* CCptPropPage::GetDlgItem(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

QAbstractButton* CCptPropPage::MakeButton(int id, const char* text)
{
    auto* button = new QPushButton(FromCp1252(text), this);
    button->setObjectName(QString::number(id));
    // Inside a dialog a push button is auto-default otherwise, and Enter could press it.
    button->setAutoDefault(false);
    return button;
}

void CCptPropPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // When this changes the box, its toggled signal writes the same flag back to the channel,
    // which leaves the flag as it was.
    Item<QCheckBox>(kEnabledId)->setChecked(m_channel.IsEnabled());
    UpdateButtons();
}

void CCptPropPage::UpdateButtons()
{
    const bool open = m_channel.IsLinkOpen();
    Item<QPushButton>(kStartId)->setEnabled(!open);
    Item<QPushButton>(kStopId)->setEnabled(open);
    Item<QPushButton>(kSettingsId)->setEnabled(m_channel.GetSettings() != nullptr);
}

void CCptPropPage::OnStart()
{
    if (!m_channel.IsLinkOpen()) {
        m_channel.OpenLink();
    }
    // The buttons follow the link's state as the channel reports it, not the assumption that
    // opening worked.
    UpdateButtons();
}

void CCptPropPage::OnStop()
{
    if (m_channel.IsLinkOpen()) {
        m_channel.CloseLink();
    }
    UpdateButtons();
}

void CCptPropPage::OnPortSettings()
{
    CPT_LINK_SETTINGS* settings = m_channel.GetSettings();
    if (!settings) {
        return;
    }
    // The dialog edits its own copy, so leaving it by anything but OK keeps the channel's settings
    // unchanged.
    CComPortSettings dialog(*settings, this);
    if (dialog.DoModal() == IDOK) {
        *settings = dialog.GetSettings();
    }
}
