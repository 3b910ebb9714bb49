#include "dialogs/store/folder_checks.h"

#include "core/iznr_common.h"
#include "dialogs/store/dir_dialog.h"
#include "platform/message_box.h"

bool BrowseFolder(QWidget* owner, const char* title, std::string& folder)
{
    CDirDialog chooser(owner);
    chooser.m_initialSelection = folder;
    chooser.m_title = title;
    if (!chooser.DoBrowse()) {
        return false;
    }
    folder = chooser.m_path;
    return true;
}

bool AskCreateFolder(IZnrCommon& common, const std::string& folder)
{
    while (!common.DirectoryExists(folder)) {
        if (AppMessageBox("Directory not found\nCreate it?", MessageIcon::Question,
                          MessageButtons::OkCancel) != IDOK) {
            return false;
        }
        common.CreateDirectoryTree(folder);
    }
    return true;
}
