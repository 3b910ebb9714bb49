/*
 * Queues the entries in libzip, which reads their data and writes the archive only at zip_close,
 * so the caller's entries must live until then.
 */
#include "support/zip_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

void MakeZip(const std::filesystem::path& path, const std::vector<ZipFixtureEntry>& entries)
{
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& entry : entries) {
        zip_source_t* source = zip_source_buffer(zip, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << entry.name;
        // The upper 16 bits hold the Unix mode; S_IFLNK there makes the data the link's target.
        if (entry.link) {
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
        }
    }
    ASSERT_EQ(zip_close(zip), 0);
}
