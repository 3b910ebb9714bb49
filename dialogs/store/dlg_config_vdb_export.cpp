/*
 * Asks for a location and copies the open VDB's configuration into a fixed subfolder of it. The
 * path field is read-only and is worked out from the location on each text change, after browsing
 * and again on OK. OnOK passes through its checks in turn and closes the dialog only after a
 * successful copy.
 */
#include "dialogs/store/dlg_config_vdb_export.h"

#include "core/ivdb_list.h"
#include "dialogs/store/folder_checks.h"
#include "dialogs/store_writes.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/save_failures.h"
#include "platform/stored_path.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kBrowseId = 1102;
constexpr int kLocationId = 1037;
constexpr int kPathId = 1038;

// The folder inside the location, from the location normalised: a text of blanks or a relative one
// names no place, and no folder is shown for it.
std::string ConfigFolder(const std::string& location)
{
    // The location "/data/out" gives "/data/out/ZNRConfig"; a location that cannot be normalised
    // gives an empty string.
    const std::optional<std::filesystem::path> folder = NormalisedPath(location);
    return folder ? (*folder / "ZNRConfig").string() : std::string();
}

} // namespace

CDlgConfigVdbExport::CDlgConfigVdbExport(QWidget* parent)
    : CZnrDialog(kDialogId, "Export Database Configuration", parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeLabel("Location:"), 0, 0);
    QLineEdit* location = MakeEdit(kLocationId);
    location->setMinimumWidth(300);
    layout->addWidget(location, 0, 1);
    QPushButton* browse = MakeButton(kBrowseId, "Browse...");
    layout->addWidget(browse, 0, 2);
    layout->addWidget(MakeLabel("Path:"), 1, 0);
    QLineEdit* path = MakeEdit(kPathId);
    path->setReadOnly(true);
    layout->addWidget(path, 1, 1, 1, 2);
    layout->addLayout(MakeOkCancel("Export"), 2, 0, 1, 3);
    // The path follows the location however it came.
    connect(location, &QLineEdit::textChanged, this,
            [path](const QString& text) { path->setText(PathText(ConfigFolder(PathBytes(text)))); });
    connect(browse, &QPushButton::clicked, this, [this] {
        std::string folder;
        // Takes what was typed into the members first; if no folder is chosen, the controls stay
        // as they are.
        UpdateData(true);
        if (BrowseFolder(this, "Select directory for Export DB", folder)) {
            m_location = folder;
            m_path = ConfigFolder(folder);
            UpdateData(false);
        }
    });
}

bool CDlgConfigVdbExport::DoDataExchange(DataExchange exchange)
{
    // On a load, a changed location also updates the path field through textChanged, and m_path is
    // then written over it. Set m_path from m_location before loading, or the field shows an
    // outdated folder.
    DDX_Path(exchange, Item<QLineEdit>(kLocationId), m_location);
    DDX_Path(exchange, Item<QLineEdit>(kPathId), m_path);
    return true;
}

// Each early return leaves the dialog open, so the user can correct the location and try again.
void CDlgConfigVdbExport::OnOK()
{
    if (!TakeExportLocation(*this, m_location)) {
        return;
    }
    // Derived afresh from the location just taken, so the check and the copy below use the same
    // folder.
    m_path = ConfigFolder(m_location);
    if (!MayWriteAt(m_path)) {
        return;
    }
    const ExportSource source = FindExportSource();
    if (!source.row) {
        return;
    }
    // Created before the copy so that Take() can afterwards supply the reason for a failure;
    // without a reason the message has just its first line.
    CSaveFailures failures;
    if (!source.vdbs->CopyConfigFiles(source.row, source.vdb, m_path)) {
        const std::string failed = failures.Take();
        AppMessageBox("The VDB configuration was not exported to \"" + m_path + "\"." +
                      (failed.empty() ? "" : "\n" + failed));
        return;
    }
    EndDialog(kIdOk);
}
