/*
 * Shows the version, build, system, Qt and memory texts in a box with a single OK button. The
 * constructor lays out empty labels with ids, OnInitDialog fills the text members, and
 * DoDataExchange joins each member to the label of its id. The two memory lines come from static
 * functions of a MemoryStatus, so they can be made without the dialog.
 */
#include "dialogs/windows/about_dlg.h"

#include "core/text_utils.h"
#include "platform/memory_status.h"
#include "platform/version_texts.h"
#include "shell/app_resources.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cinttypes>

namespace {

constexpr int kSystemId = 1032;
constexpr int kToolkitId = 1033;
constexpr int kPhysicalId = 1034;
constexpr int kPageFileId = 1035;
constexpr int kBuildId = 1393;
constexpr int kVersionId = 1139;

std::uint64_t Kb(std::uint64_t bytes)
{
    // Rounds down: 2047 bytes give 1.
    return bytes / 1024;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CZnrDialog(kDialogId, "About Velmorant Zennorith", parent)
{
    auto* layout = new QGridLayout(this);
    QLabel* icon = MakeLabel("");
    icon->setPixmap(LoadAppIcon(128));
    // The icon spans the version and build rows; the system lines start in row 3 and the button
    // follows in row 7.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(MakeLabel("", kVersionId), 0, 1);
    layout->addWidget(MakeLabel("", kBuildId), 1, 1);
    layout->addWidget(MakeLabel("System info:"), 2, 1);
    int row = 3;
    for (const int id : {kSystemId, kToolkitId, kPhysicalId, kPageFileId}) {
        layout->addWidget(MakeLabel("", id), row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = MakeButton(kIdOk, "OK", true);
    connect(ok, &QPushButton::clicked, this, &CZnrDialog::accept);
    buttons->addWidget(ok);
    layout->addLayout(buttons, row, 0, 1, 2);
}

std::string CAboutDlg::PhysicalMemoryText(const MemoryStatus& status)
{
    return StringFormat("Physical memory total %" PRIu64 " Kb, free %" PRIu64 " Kb", Kb(status.totalPhysical),
                        Kb(status.availablePhysical));
}

std::string CAboutDlg::PageFileText(const MemoryStatus& status)
{
    const std::uint64_t total = Kb(status.totalPageFile);
    // The percentage multiplies by 100 before dividing to keep the fraction: 3 of 8 Kb free gives
    // 300 / 8 = 37, while dividing first would give 0.
    const std::uint64_t available = Kb(status.availablePageFile);
    // A machine without swap has a page file of nothing, and nothing of it is free.
    const std::uint64_t percent = total ? available * 100 / total : 0;
    return StringFormat("Page file total %" PRIu64 " Kb,  free %" PRIu64 " Kb,  free %" PRIu64 "%%", total,
                        available, percent);
}

bool CAboutDlg::OnInitDialog()
{
    // The members must hold their texts before the base's OnInitDialog runs, so that an exchange
    // started there finds them filled.
    m_version = "Zennorith ver.709620B8.01";
    m_build = "build 829";
    m_system = GetSystemVersionText();
    // qVersion names the Qt library loaded at run time, which can differ from the one built
    // against.
    m_toolkit = std::string("Qt: ") + qVersion();
    MemoryStatus memory;
    GetMemoryStatus(memory);
    m_physical = PhysicalMemoryText(memory);
    m_pageFile = PageFileText(memory);
    return CZnrDialog::OnInitDialog();
}

bool CAboutDlg::DoDataExchange(DataExchange exchange)
{
    DDX_Text(exchange, Item<QLabel>(kSystemId), m_system);
    DDX_Text(exchange, Item<QLabel>(kToolkitId), m_toolkit);
    DDX_Text(exchange, Item<QLabel>(kPhysicalId), m_physical);
    DDX_Text(exchange, Item<QLabel>(kPageFileId), m_pageFile);
    DDX_Text(exchange, Item<QLabel>(kBuildId), m_build);
    DDX_Text(exchange, Item<QLabel>(kVersionId), m_version);
    return true;
}
