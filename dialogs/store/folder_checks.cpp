/*
 * Provides the folder and export checks that dialogs run before they accept an entry. For a new
 * folder they go from the text, to the right to write, to the making on disk, and && stops at the
 * first refusal. FindExportSource collects the list, the open VDB and its row, and reports a
 * missing row itself, so a caller needs only to test the row.
 */
#include "dialogs/store/folder_checks.h"

#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "dialogs/store/dir_dialog.h"
#include "dialogs/store_writes.h"
#include "dialogs/typed_name.h"
#include "dialogs/typed_place.h"
#include "dialogs/znr_dialog.h"
#include "platform/message_box.h"
#include "platform/stored_path.h"

bool BrowseFolder(QWidget* owner, const char* title, std::string& folder)
{
    CDirDialog chooser(owner);
    chooser.m_initialSelection = folder;
    chooser.m_title = title;
    if (!chooser.DoBrowse()) {
        return false;
    }
    // Written only after a choice, so a cancelled chooser leaves the caller's text unchanged.
    folder = chooser.m_path;
    return true;
}

bool MayMakeFolder(const std::string& folder)
{
    IZennorith* root = GetZennorith();
    // The free MayWriteAt and the root's own gate both have to agree; without a root, the text
    // check and the free function decide.
    return CheckTypedPlace(folder) && MayWriteAt(folder) && (!root || root->MayWriteAt(folder));
}

bool AskCreateFolder(IZnrCommon& common, const std::string& folder)
{
    // An existing folder skips the question and only has to be writable.
    if (common.DirectoryExists(folder)) {
        return CheckFolderWritable(folder);
    }
    return AppMessageBox("Directory not found\nCreate it?", MessageIcon::Question,
                         MessageButtons::OkCancel) == IDOK &&
           MayMakeFolder(folder) && MakeFolder(common, folder);
}

bool CheckOutsideStore(const std::string& folder, const char* what, const std::string& store)
{
    if (!IsWithinResolved(folder, store)) {
        return true;
    }
    AppMessageBox(StringFormat("The %s folder \"%s\" is the database store \"%s\" or lies inside it.\n"
                               "Zennorith keeps its own files outside the store: choose another folder.",
                               what, folder.c_str(), store.c_str()));
    return false;
}

bool TakeExportLocation(CZnrDialog& dialog, const std::string& location)
{
    // Has to come first: location may refer to a member that this call fills from its edit, and
    // the tests below must see the new text.
    dialog.UpdateData(true);
    if (IsBlankText(location)) {
        AppMessageBox("Bad VDB Location for export.");
        return false;
    }
    return CheckTypedPlace(location);
}

ExportSource FindExportSource()
{
    IZennorith* root = GetZennorith();
    ExportSource source{root ? root->GetVdbList() : nullptr, root ? root->GetVdb() : nullptr};
    // Without a list or an open VDB the row stays null, so these cases give the same message as a
    // VDB that is not listed.
    if (source.vdbs && source.vdb) {
        source.row = source.vdbs->FindByNames(source.vdb->GetText1(), source.vdb->GetDirectory(),
                                              source.vdb->GetSecondDirectory());
    }
    if (!source.row) {
        AppMessageBox("The open VDB is not in the list of databases; nothing was exported.");
    }
    return source;
}
