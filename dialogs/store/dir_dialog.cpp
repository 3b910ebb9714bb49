/*
 * Shows a modal folder chooser and can confine it to one folder's tree. DoBrowse settles the root
 * and the starting folder, then runs a CRootedFileDialog, which checks each folder entered and the
 * final choice with IsInside. The result is left in m_path without trailing slashes.
 */
#include "dialogs/store/dir_dialog.h"

#include "dialogs/znr_dialog.h"
#include "platform/codepage.h"
#include "platform/path_text.h"

#include <QFileDialog>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& path)
{
    // The error_code overload reports failure without throwing, so a path that cannot be examined
    // counts as no folder.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Whether the folder lies in the root's tree, symbolic links resolved.
bool IsInside(const QString& folder, const fs::path& root)
{
    std::error_code ec;
    const fs::path path = fs::weakly_canonical(PathBytes(folder), ec);
    if (ec) {
        return false;
    }
    // Compares whole path components, not characters: for the root /data/vdb, /data/vdb/x matches
    // to the root's end and is inside, while /data/vdb2 differs at the third component and is
    // outside.
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// Keeps the user inside the root's tree: moving above it returns to the root, and a folder outside
// it is not taken.
class CRootedFileDialog : public QFileDialog
{
public:
    CRootedFileDialog(QWidget* owner, const QString& caption, std::optional<fs::path> root)
        : QFileDialog(owner, caption), m_root(std::move(root))
    {
        if (m_root) {
            connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
                if (!IsInside(folder, *m_root)) {
                    setDirectory(PathText(m_root->string()));
                }
            });
        }
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // Returning without the base accept() keeps the dialog open, back at the root.
        if (m_root && (chosen.isEmpty() || !IsInside(chosen.front(), *m_root))) {
            setDirectory(PathText(m_root->string()));
            return;
        }
        QFileDialog::accept();
    }

private:
    std::optional<fs::path> m_root;
};

} // namespace

CDirDialog::CDirDialog(QWidget* owner, const std::string& rootFolder, const std::string& secondFolder)
    : m_rootFolder(rootFolder), m_secondFolder(secondFolder), m_owner(owner)
{}

int CDirDialog::DoBrowse()
{
    if (!m_secondFolder.empty() && !IsFolder(m_secondFolder)) {
        return 0;
    }
    std::optional<fs::path> root;
    // An empty or missing root folder leaves root unset, and browsing is then unrestricted. The
    // canonical form is needed because IsInside resolves links in the folder it compares.
    if (IsFolder(m_rootFolder)) {
        std::error_code ec;
        root = fs::canonical(m_rootFolder, ec);
        if (ec) {
            root.reset();
        }
    }
    CRootedFileDialog dialog(m_owner, FromCp1252(m_title.empty() ? "Open" : m_title), root);
    dialog.setObjectName(kObjectName);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (root) {
        dialog.setDirectory(PathText(root->string()));
        dialog.setSidebarUrls({QUrl::fromLocalFile(PathText(root->string()))});
    }
    // Comes after the root's setDirectory so that a valid starting folder wins; one outside the
    // root is ignored.
    if (IsFolder(m_initialSelection) && (!root || IsInside(PathText(m_initialSelection), *root))) {
        dialog.setDirectory(PathText(m_initialSelection));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return 0;
    }
    m_path = PathBytes(dialog.selectedFiles().front());
    // "/data/vdb/" becomes "/data/vdb", while "/" alone is kept by the size test.
    while (m_path.size() > 1 && m_path.back() == '/') {
        m_path.pop_back();
    }
    return 1;
}
