/*
 * Lets the user type or browse for two folders and accepts them only when both exist or could be
 * made. UpdateData keeps the edits and the two string members in step: it saves before a folder is
 * used and loads after browsing has changed one. OnOK settles the data folder first, then the
 * composite folder, and a refusal of either leaves the dialog open.
 */
#include "dialogs/store/dlg_select_folder.h"

#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "dialogs/store/folder_checks.h"
#include "dialogs/typed_place.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kDataId = 1281;
constexpr int kDataBrowseId = 1280;
constexpr int kCompositeId = 1279;
constexpr int kCompositeBrowseId = 1277;
constexpr int kCompositeGroupId = 1278;

// Asks to make a missing folder; false keeps the dialog open. A text that names no full path is refused
// before it is looked for, as it names no folder of its own.
bool EnsureFolder(IZnrCommon& common, const std::string& folder)
{
    if (!CheckTypedPlace(folder)) {
        return false;
    }
    // An existing folder is accepted at once; the question and the write checks are for one that
    // has to be made.
    if (common.DirectoryExists(folder)) {
        return true;
    }
    // The order matters: nothing is made before the user says yes and MayMakeFolder has passed.
    return InfoBox(StringFormat("Directory \"%s\" was not found. \nCreate it?", folder.c_str())) == IDYES &&
           MayMakeFolder(folder) && MakeFolder(common, folder);
}

} // namespace

CDlgSelectFolder::CDlgSelectFolder(QWidget* parent)
    : CZnrDialog(kDialogId, "Select Zennorith work's directories", parent)
{
    auto* layout = new QVBoxLayout(this);
    struct Group
    {
        const char* title;
        int groupId;
        int editId;
        int browseId;
        std::string* folder;
    };
    // One loop builds both rows; an entry carries the ids of its controls and a pointer to the
    // member its Browse button changes.
    for (const Group& g : {Group{"Select data directory", 0, kDataId, kDataBrowseId, &m_dataFolder},
                           Group{"Select Composite resource directory", kCompositeGroupId, kCompositeId,
                                 kCompositeBrowseId, &m_compositeFolder}}) {
        auto* group = new QGroupBox(FromCp1252(g.title), this);
        // Group id 0 leaves the box without an object name, as for the data folder.
        if (g.groupId) {
            group->setObjectName(QString::number(g.groupId));
        }
        auto* row = new QHBoxLayout(group);
        QLineEdit* edit = MakeEdit(g.editId);
        edit->setMinimumWidth(280);
        QPushButton* browse = MakeButton(g.browseId, "Browse...");
        // g is captured by copy because the loop's table is gone when a click arrives; its folder
        // pointer aims at a member of this dialog and stays valid.
        connect(browse, &QPushButton::clicked, this, [this, g] { Browse(*g.folder, g.title); });
        row->addWidget(edit);
        row->addWidget(browse);
        layout->addWidget(group);
    }
    layout->addLayout(MakeOkCancel());
}

bool CDlgSelectFolder::DoDataExchange(DataExchange exchange)
{
    DDX_Path(exchange, Item<QLineEdit>(kDataId), m_dataFolder);
    DDX_Path(exchange, Item<QLineEdit>(kCompositeId), m_compositeFolder);
    return true;
}

void CDlgSelectFolder::OnOK()
{
    UpdateData(true);
    IZennorith* root = GetZennorith();
    // The && stops at the first refusal, so the composite folder is not asked about while the data
    // folder is unsettled. A data folder already made remains if the second one is refused.
    if (root && EnsureFolder(*root->GetCommon(), m_dataFolder) &&
        EnsureFolder(*root->GetCommon(), m_compositeFolder)) {
        EndDialog(kIdOk);
    }
}

void CDlgSelectFolder::Browse(std::string& folder, const char* title)
{
    // Saves both edits first, because UpdateData(false) below rewrites both and would otherwise
    // discard text typed into the other one.
    UpdateData(true);
    if (BrowseFolder(this, title, folder)) {
        UpdateData(false);
    }
}
