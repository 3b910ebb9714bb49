/*
 * Provides the wizard page for the directory where the composite views keep their runtime data.
 * The constructor starts from the stored path or a default, OnWizardNext checks the entry, and
 * OnSheetFinished writes it to the profile. The Select button and both of these handlers save the
 * edit into m_directory before using it. Register hands the page list a factory that creates the
 * page.
 */
#include "dialogs/store/prp_config_conning.h"

#include "core/directory_text.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "dialogs/store/folder_checks.h"
#include "dialogs/store/prp_config_main.h"
#include "dialogs/typed_place.h"
#include "dialogs/znr_dialog.h"
#include "platform/codepage.h"
#include "platform/profile.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kDirectoryId = 1036;
constexpr int kSelectId = 1009;

} // namespace

CPrpConfigConning::CPrpConfigConning(IZennorith* root, IVdrModule*)
    : CZnrPropertyPage(kPageId, "Composite views options")
{
    m_directory = CProfile::GetPath(kSection, kKey);
    // A stored path that does not exist gives way to conning/ under the configuration directory.
    // That default is only proposed here; OnWizardNext asks before making it. Without a root the
    // stored path is kept.
    if (root && !root->GetCommon()->DirectoryExists(m_directory)) {
        m_directory = WithTrailingSeparator(root->GetConfigDirectory()) + "conning/";
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(
        new QLabel(FromCp1252("Select directory, where Composite views will  store it's runtime data:"),
                   this),
        0, 0, 1, 2);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(kDirectoryId));
    auto* select = new QPushButton("Select", this);
    select->setObjectName(QString::number(kSelectId));
    connect(select, &QPushButton::clicked, this, [this] {
        // Takes in typed text, so the chooser opens at it and not at an older value.
        UpdateData(true);
        if (BrowseFolder(this, "Select data directory", m_directory)) {
            UpdateData(false);
        }
    });
    layout->addWidget(edit, 1, 0);
    layout->addWidget(select, 1, 1);
    layout->setRowStretch(2, 1);
    // Has to follow the creation and naming of the edit that it fills.
    UpdateData(false);
}

int CPrpConfigConning::OnWizardNext()
{
    UpdateData(true);
    IZennorith* root = GetZennorith();
    // Gives 0 when all the checks pass and -1 otherwise. The store check stands before
    // AskCreateFolder, so a refused directory inside the store is not created first.
    return root && CheckTypedPlace(m_directory) &&
                   CheckOutsideStore(m_directory, "composite views", WizardStore(*root)) &&
                   AskCreateFolder(*root->GetCommon(), m_directory)
               ? 0
               : -1;
}

std::string CPrpConfigConning::WizardStore(IZennorith& root) const
{
    // The store the wizard's first page names is the one the program takes when it finishes.
    const CPrpConfigMain* main = Sheet() ? Sheet()->findChild<CPrpConfigMain*>() : nullptr;
    // Without a sheet or a main page, the program's current store directory is used for the
    // comparison.
    return main ? main->m_databaseFolder : root.GetDbStoreDirectory();
}

void CPrpConfigConning::OnSheetFinished()
{
    UpdateData(true);
    // Trailing separators are dropped before storing, so the default ending in "conning/" is
    // written as ending in "conning".
    CProfile::WritePath(kSection, kKey, RemoveTrailingSeparators(m_directory));
}

bool CPrpConfigConning::UpdateData(bool save)
{
    // True copies the edit into m_directory, false copies m_directory into the edit.
    DDX_Path(save ? DataExchange::Save : DataExchange::Load, Item<QLineEdit>(kDirectoryId), m_directory);
    return true;
}

void CPrpConfigConning::Register(IConfigPages& pages)
{
    pages.SetPageFactory(kModuleName,
                         [](IZennorith* root, IVdrModule* module) -> std::unique_ptr<IConfigPage> {
                             return std::make_unique<CPrpConfigConning>(root, module);
                         });
}
