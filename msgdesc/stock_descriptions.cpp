/*
 * Reads the descriptions built into the program as resources and installs them as the nmea-parser
 * folder of a configuration directory, unless something of that name is already there.
 */
#include "msgdesc/stock_descriptions.h"

#include "platform/crlf_text_file.h"
#include "platform/path_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Outside any namespace: the resources of a static library are registered by hand.
static void RegisterStockResources()
{
    Q_INIT_RESOURCE(msgdesc);
}

namespace fs = std::filesystem;

std::vector<StockDescription> StockDescriptions()
{
    // The static initialiser registers the resources once, on the first call, even with several
    // threads.
    static const bool registered = (RegisterStockResources(), true);
    (void)registered;
    std::vector<StockDescription> descriptions;
    const QDir folder(":/msgdesc/stock");
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            descriptions.push_back({name.toStdString(), file.readAll().toStdString()});
        }
    }
    return descriptions;
}

bool InstallStockDescriptions(const fs::path& configDirectory)
{
    const fs::path target = configDirectory / "nmea-parser";
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as present and is left
    // alone.
    if (fs::exists(fs::symlink_status(target, error))) {
        return true;
    }
    fs::create_directories(configDirectory, error);
    // Written beside and moved in place, so a reader never sees the folder half filled.
    QTemporaryDir work(PathText(target.string() + ".XXXXXX"));
    if (!work.isValid()) {
        return false;
    }
    const fs::path workPath = PathBytes(work.path());
    for (const StockDescription& description : StockDescriptions()) {
        CCrLfTextFile file;
        if (!file.Create(workPath / description.name)) {
            return false;
        }
        file.Write(description.text);
        if (!file.Close()) {
            return false;
        }
    }
    fs::rename(workPath, target, error);
    // After the move nothing is left to remove; after a failed one the destructor deletes the work
    // folder.
    if (!error) {
        work.setAutoRemove(false);
    }
    // If another process installed the folder first, the rename may fail, yet the result is still
    // true.
    return fs::is_directory(target, error);
}
