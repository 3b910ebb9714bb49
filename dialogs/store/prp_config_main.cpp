/*
 * Shows three folders, each a path edit with a Select button, and lets the wizard go on only once
 * they pass the checks. The constructor copies the root's folders into the members and from there
 * into the edits; after that UpdateData moves the text both ways. Next saves the edits, tests the
 * folders and then offers to make missing ones.
 */
#include "dialogs/store/prp_config_main.h"

#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "dialogs/store/folder_checks.h"
#include "dialogs/typed_place.h"
#include "dialogs/znr_dialog.h"
#include "platform/codepage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kConfigId = 1347;
constexpr int kDatabaseId = 1037;
constexpr int kTempId = 1305;
constexpr int kSelectConfigId = 1344;
constexpr int kSelectDatabaseId = 1345;
constexpr int kSelectTempId = 1346;

} // namespace

CPrpConfigMain::CPrpConfigMain(IZennorith* root)
    : CZnrPropertyPage(kPageId, "Zennorith options"), m_root(root)
{
    if (root) {
        m_configFolder = root->GetConfigDirectory();
        m_databaseFolder = root->GetDbStoreDirectory();
        m_tempFolder = root->GetTempDirectory();
    }
    auto* layout = new QGridLayout(this);
    struct Row
    {
        const char* label;
        int edit;
        int button;
        std::string* folder;
        const char* title;
    };
    int row = 0;
    for (const Row& r : {Row{"Zennorith configuration folder:", kConfigId, kSelectConfigId, &m_configFolder,
                             "Select config directory"},
                         Row{"Zennorith databases folder: ", kDatabaseId, kSelectDatabaseId,
                             &m_databaseFolder, "Select database directory"},
                         Row{"Temporary Zennorith's files folder: ", kTempId, kSelectTempId, &m_tempFolder,
                             "Select temp directory"}}) {
        // Each folder takes two grid rows: the labels land in rows 0, 2 and 4, the edits with
        // their buttons in 1, 3 and 5, which leaves row 6 for the stretch.
        layout->addWidget(new QLabel(FromCp1252(r.label), this), row++, 0, 1, 2);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(r.edit));
        auto* select = new QPushButton("Select", this);
        select->setObjectName(QString::number(r.button));
        // The row is captured by value because it lives only as long as the loop; its folder
        // pointer leads to a member of the page and stays good.
        connect(select, &QPushButton::clicked, this, [this, r] { Select(*r.folder, r.title); });
        layout->addWidget(edit, row, 0);
        layout->addWidget(select, row++, 1);
    }
    layout->setRowStretch(row, 1);
    UpdateData(false);
}

void CPrpConfigMain::OnSetActive()
{
    Sheet()->SetWizardButtons(PSWIZB_NEXT);
}

int CPrpConfigMain::OnWizardNext()
{
    UpdateData(true);
    // A page made without a root falls back on the program's. The tests below stop at the first
    // refusal, so no folder is offered for making until all three have passed CheckFolders.
    IZennorith* root = m_root ? m_root : GetZennorith();
    // A temporary folder that cannot be made would fail only later, at the first file put there.
    if (!root || !CheckFolders() || !AskCreateFolder(*root->GetCommon(), m_configFolder) ||
        !AskCreateFolder(*root->GetCommon(), m_tempFolder)) {
        return -1;
    }
    Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

bool CPrpConfigMain::CheckFolders() const
{
    // The store's own path must be a full one before the other two are compared with it.
    for (const std::string* folder : {&m_configFolder, &m_databaseFolder, &m_tempFolder}) {
        if (!CheckTypedPlace(*folder)) {
            return false;
        }
    }
    return CheckOutsideStore(m_configFolder, "configuration", m_databaseFolder) &&
           CheckOutsideStore(m_tempFolder, "temporary", m_databaseFolder);
}

bool CPrpConfigMain::UpdateData(bool save)
{
    const DataExchange exchange = save ? DataExchange::Save : DataExchange::Load;
    DDX_Path(exchange, Item<QLineEdit>(kConfigId), m_configFolder);
    DDX_Path(exchange, Item<QLineEdit>(kDatabaseId), m_databaseFolder);
    DDX_Path(exchange, Item<QLineEdit>(kTempId), m_tempFolder);
    return true;
}

void CPrpConfigMain::Select(std::string& folder, const char* title)
{
    // The load after browsing rewrites all three edits, so text typed in the others must be saved
    // first or it would be lost.
    UpdateData(true);
    if (BrowseFolder(this, title, folder)) {
        UpdateData(false);
    }
}
