/*
 * Runs a modal Qt chooser for a file to write, converting the path from bytes to text on the way
 * in and back again on the way out.
 */
#include "dialogs/save_file_chooser.h"

#include "dialogs/znr_dialog.h"

#include <QFileDialog>

std::optional<std::string> ChooseSaveFile(QWidget* parent, const std::string& proposed,
                                          const QStringList& filters, const QString& defaultSuffix)
{
    QFileDialog chooser(parent);
    chooser.setObjectName(kSaveFileChooser);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters(filters);
    chooser.setDefaultSuffix(defaultSuffix);
    chooser.selectFile(PathText(proposed));
    // An accepted chooser with no file counts as cancelled, so front() is not reached with an
    // empty list.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return PathBytes(chooser.selectedFiles().front());
}
