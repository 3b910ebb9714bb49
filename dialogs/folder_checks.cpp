/*
 * Lets the user browse for a folder, or confirm that a missing one be created.
 */
#include "dialogs/folder_checks.h"

#include "dialogs/dir_dialog.h"
#include "platform/message_box.h"

#include <filesystem>

// On cancel the caller's folder keeps its value.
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

bool AskCreateFolder(const std::string& folder)
{
    for (;;) {
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_directory(folder, ec)) {
            return true;
        }
        if (AppMessageBox("Directory not found\nCreate it?", MessageIcon::Question,
                          MessageButtons::OkCancel) != IDOK) {
            return false;
        }
        if (!folder.empty()) {
            // The error is not examined here: the next pass tests the directory again, so a failed
            // creation brings the question back until the user cancels.
            std::filesystem::create_directories(folder, ec);
        }
    }
}
