/*
 * Runs Qt's own file dialog, set up from a FileChoice, and hands the chosen path back as
 * file-system bytes. ChooseTextFile is the same call with fixed filters.
 */
#include "dialogs/file_chooser.h"

#include "dialogs/znr_dialog.h"
#include "platform/path_text.h"

#include <QFileDialog>

bool ChooseFile(QWidget* owner, const FileChoice& choice, const QStringList& filters, std::string& path)
{
    QFileDialog dialog(owner);
    dialog.setObjectName("file");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(choice.defaultSuffix));
    // An empty folder or name leaves the dialog's own default in place. The folder is set first,
    // so that a bare proposed name is taken within it.
    if (!choice.folder.empty()) {
        dialog.setDirectory(PathText(choice.folder));
    }
    if (!choice.proposedName.empty()) {
        dialog.selectFile(PathText(choice.proposedName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    // Written only on success; after a cancel the caller's path is unchanged.
    path = PathBytes(dialog.selectedFiles().front());
    return true;
}

bool ChooseTextFile(QWidget* owner, const FileChoice& choice, std::string& path)
{
    // "Any files" are every file here, also those without a dot in their name.
    return ChooseFile(owner, choice, {"Text files (*.txt)", "Any files (*)"}, path);
}
