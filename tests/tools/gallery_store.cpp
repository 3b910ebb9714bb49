/*
 * Builds a store of databases on disk for the gallery and opens one of them. The constructor
 * copies the sample recording, writes the index file with lines from Row, points the root at the
 * store and has the list read it. It then scans the recording for sessions and lets ImportSample
 * add the database that is opened. The order matters: folders and index must exist before the list
 * reads them, and the hour keys must be worked out before the scan and the import, which both take
 * them.
 */
#include "gallery_store.h"

#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"

#include <filesystem>

namespace fs = std::filesystem;

// The target folders must not already hold these files: the copies are made without an overwrite
// option, so an existing file makes them throw.
GalleryStore::GalleryStore(CZennorith& root, const TestRootEnvironment& environment) : m_root(root)
{
    const fs::path store = environment.Path("store");
    const fs::path sample = fs::path(ZNR_SAMPLES) / "simulated-3min";
    const fs::path copied = store / "2026-1214-0900-0000-0001";
    const fs::path kept = fs::path(environment.Path("recordings")) / "simulated-3min";
    fs::create_directories(copied / "Bridge watch");
    fs::create_directories(kept);
    fs::copy(sample, copied / "Bridge watch", fs::copy_options::recursive);
    fs::copy(sample, kept, fs::copy_options::recursive);
    // Copies are written now: give the logs the recorder's minute-apart times again.
    StampMinuteLogs(copied / "Bridge watch", 0, 3, CTimeValue(2021, 6, 1, 12, 0, 0, 0));
    StampMinuteLogs(kept, 0, 3, CTimeValue(2021, 6, 1, 12, 0, 0, 0));
    const fs::path saved = store / "2026-1214-0900-0000-0002";
    const fs::path savedAs = store / "2026-1214-0900-0000-0003";
    fs::create_directories(saved);
    fs::create_directories(savedAs);
    // Each of the three folders gets the same configuration file, whether its data is copied or
    // read elsewhere.
    for (const fs::path& vdb : {copied, saved, savedAs}) {
        fs::copy_file(fs::path(ZNR_TEST_DATA) / "vdb" / "configuration.znr", vdb / "configuration.znr");
    }
    m_recording = kept.string();
    // The first row names data inside its own folder, while the second and third both point at the
    // kept recording.
    WriteFileBytes((store / "databases.znr").string(),
                   Row("Bridge watch", copied.string(), (copied / "Bridge watch").string(), "VDB",
                       "Copied on import", "5A1F0C2E-7B3D-4e21-9A0B-1C2D3E4F5A61") +
                       Row("Engine trial", saved.string(), kept.string(), "USER",
                           "Read where it was recorded", "5A1F0C2E-7B3D-4e21-9A0B-1C2D3E4F5A62") +
                       Row("Engine trial, night", savedAs.string(), kept.string(), "USER", "Saved as",
                           "5A1F0C2E-7B3D-4e21-9A0B-1C2D3E4F5A63"));
    root.SetDbStoreDirectory(store.string());
    IVdbList& list = *root.GetVdbList();
    list.Read();
    CTimeIndexTable::FormatHourKey(m_recording, m_first, m_last);
    m_sessions = ScanRecorderSessions(m_recording, m_first, m_last, nullptr);
    // Open is only tried after a successful import, so m_open is true only when both steps worked.
    m_open = ImportSample(list) && root.GetVdb()->Open();
}

// A fourth VDB imported as the user does, its questions taking their default answers.
bool GalleryStore::ImportSample(IVdbList& list)
{
    // A named local, so that it stays alive until the import below has finished.
    const FakeImportDialogs defaults;
    std::string directory;
    // The directory name is filled in first and then used. If that fails, the import is not
    // attempted.
    return list.MakeVdbDirectoryName(directory) &&
           list.ImportRecorderData("Sample voyage", "Imported with its data", m_recording, directory,
                                   directory, m_first, m_last, true, false);
}

IVdbList* GalleryStore::List() const
{
    return m_root.GetVdbList();
}

std::string GalleryStore::Row(const std::string& name, const std::string& directory, const std::string& data,
                              const std::string& origin, const std::string& description,
                              const std::string& identifier)
{
    // Makes one line of nine comma-separated fields, the first eight in quotes and the last a bare
    // 3, ended by CR LF. Values are inserted unchanged, so they must not contain a double quote.
    return "\"" + name + "\",\"" + directory + "\",\"" + data + "\",\"" + origin + "\",\"" + description +
           "\",\"" + identifier + "\",\"" + kGalleryFileId + "\",\"" + kGalleryVesselId + "\",3\r\n";
}
