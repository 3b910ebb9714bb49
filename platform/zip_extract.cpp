/*
 * Unpacks an archive below a target folder within limits, and reads the start of a single entry by
 * name. ExtractZip checks before it writes: the number of entries, then names and links, then the
 * sizes the archive's directory declares. Those sizes can be missing or wrong, so WriteEntry
 * counts the real bytes against the same bounds, with the running total kept in the Extraction
 * that the entries share. The helpers return an error text, empty for success, and the first error
 * ends the extraction.
 */
#include "platform/zip_extract.h"

#include "platform/directory_listing.h"
#include "platform/disk_space.h"
#include "platform/path_containment.h"

#include <zip.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <utime.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

ZipResult Fail(std::string error)
{
    return {false, std::move(error), 0};
}

// Unix archives keep the file mode in the upper 16 bits of the external attributes: 0xA1FF0000 >>
// 16 is 0xA1FF, octal 120777, a link. Attributes from other systems are not read as a mode.
bool IsLink(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) {
        return false;
    }
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// What the archive may unpack to besides its limits: no more than its own size allows as a whole,
// however its entries share it, and no more than the target's file system has free.
struct ArchiveBounds
{
    // 0 when the size cannot be told; the whole may then unpack to no more than ratioFreeBytes.
    std::uint64_t archiveBytes = 0;
    // The largest value stands for unknown free space, so that this bound never applies.
    std::uint64_t freeBytes = UINT64_MAX;
};

struct Extraction
{
    zip_t* zip;
    fs::path target;
    // Held by reference: the caller's limits must outlive the extraction.
    const ZipLimits& limits;
    ArchiveBounds bounds;
    // Unpacked bytes of all entries so far, the one being written included.
    std::uint64_t total = 0;
    std::uint64_t files = 0;
};

// Whether so many unpacked bytes are more than so many packed bytes allow.
bool BeyondRatio(const ZipLimits& limits, std::uint64_t unpacked, std::uint64_t packed)
{
    // Small outputs pass whatever their ratio. Above ratioFreeBytes the division rounds down and
    // the limit itself is too much: with maxRatio 100 and 10 packed bytes, 999 unpacked give 99
    // and pass, 1000 give 100 and do not. The test for 0 comes first to keep it out of the
    // division.
    return unpacked > limits.ratioFreeBytes && (packed == 0 || unpacked / packed >= limits.maxRatio);
}

bool EntryBeyondRatio(const ZipLimits& limits, std::uint64_t unpacked, const zip_stat_t& st)
{
    // An unknown packed size counts as 0, so such an entry gets ratioFreeBytes at most.
    return BeyondRatio(limits, unpacked, (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0);
}

// The bound the archive as a whole passes with so many bytes unpacked; empty when none.
std::string WholeBeyondBounds(const ZipLimits& limits, const ArchiveBounds& bounds, std::uint64_t total)
{
    if (BeyondRatio(limits, total, bounds.archiveBytes)) {
        return "the archive of " + std::to_string(bounds.archiveBytes) + " bytes unpacks to " +
               std::to_string(total) + " or more, beyond what its contents allow";
    }
    // The free space was measured once, before unpacking, so it is compared with the whole total
    // and not with what is still to come.
    if (total > bounds.freeBytes) {
        return "not enough free space to unpack: " + std::to_string(total) + " bytes needed, " +
               std::to_string(bounds.freeBytes) + " free";
    }
    return {};
}

// The first bound the archive's directory says an entry or the whole would pass, before anything is
// unpacked; empty when none.
std::string DeclaredBeyondLimits(zip_t* zip, zip_int64_t count, const ZipLimits& limits,
                                 const ArchiveBounds& bounds)
{
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            return "damaged archive directory";
        }
        // An entry without a declared size adds nothing here; its bytes are counted when it is
        // unpacked.
        if (!(st.valid & ZIP_STAT_SIZE)) {
            continue;
        }
        total += st.size;
        // Tested at each entry, not after the loop: the sum cannot wrap round unnoticed as long as
        // the two limits together fit in 64 bits.
        if (st.size > limits.maxEntryBytes || total > limits.maxTotalBytes) {
            return std::string("entry too large: ") + st.name;
        }
        if (EntryBeyondRatio(limits, st.size, st)) {
            return std::string("entry packed beyond what its contents allow: ") + st.name;
        }
    }
    return WholeBeyondBounds(limits, bounds, total);
}

// On failure a partly written file may remain; ExtractEntry removes it.
std::string WriteEntry(Extraction& x, zip_uint64_t index, const zip_stat_t& st, const fs::path& out)
{
    Entry file(zip_fopen_index(x.zip, index, 0), &zip_fclose);
    if (!file) {
        return std::string("cannot read entry ") + st.name;
    }
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    if (ec) {
        return "cannot create " + out.parent_path().string() + ": " + ec.message();
    }
    // A stream need not set errno, so it is cleared first: 0 afterwards means no known cause, and
    // an older error is not reported as this one.
    errno = 0;
    std::ofstream stream(out, std::ios::binary | std::ios::trunc);
    if (!stream) {
        const int error = errno;
        return "cannot write " + out.string() +
               (error != 0 ? ": " + std::generic_category().message(error) : "");
    }
    std::vector<char> buffer(1 << 16);
    std::uint64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0) {
            return std::string("damaged entry ") + st.name;
        }
        if (n == 0) {
            break;
        }
        written += std::uint64_t(n);
        x.total += std::uint64_t(n);
        // The bounds are tested before the block is written, so the block of up to 65536 bytes
        // that passes one never reaches the file.
        if (written > x.limits.maxEntryBytes || x.total > x.limits.maxTotalBytes) {
            return std::string("entry too large: ") + st.name;
        }
        if (EntryBeyondRatio(x.limits, written, st)) {
            return std::string("entry packed beyond what its contents allow: ") + st.name;
        }
        if (std::string whole = WholeBeyondBounds(x.limits, x.bounds, x.total); !whole.empty()) {
            return whole;
        }
        stream.write(buffer.data(), n);
    }
    // Closing flushes what is still buffered, so a full disk may show only now. An earlier failed
    // write leaves the stream failed too, so one test covers both.
    stream.close();
    if (!stream) {
        return "cannot write " + out.string();
    }
    // Set after the close, since a later write would change the time again. A failure here does
    // not fail the entry.
    if (st.valid & ZIP_STAT_MTIME) {
        utimbuf times{st.mtime, st.mtime};
        utime(out.c_str(), &times);
    }
    // Only files written to the end are counted, not folder entries.
    ++x.files;
    return {};
}

std::string ExtractEntry(Extraction& x, zip_uint64_t index)
{
    zip_stat_t st;
    if (zip_stat_index(x.zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
        return "damaged archive directory";
    }
    const std::string name = st.name;
    // A link and a name that ContainedPath refuses end alike, with no path to write to.
    const std::optional<fs::path> out = IsLink(x.zip, index) ? std::nullopt : ContainedPath(x.target, name);
    if (!out) {
        return "refused entry " + name;
    }
    // A trailing separator of either kind marks a folder: "maps/" makes one, "maps/a.txt" is
    // written as a file.
    if (name.back() == '/' || name.back() == '\\') {
        std::error_code ec;
        fs::create_directories(*out, ec);
        return ec ? "cannot create " + out->string() : std::string();
    }
    std::string error = WriteEntry(x, index, st, *out);
    if (!error.empty()) {
        std::error_code ec;
        fs::remove(*out, ec);
    }
    return error;
}

} // namespace

ZipResult ExtractZip(const fs::path& archive, const fs::path& target, const ZipLimits& limits)
{
    int code = 0;
    Archive zip(zip_open(archive.c_str(), ZIP_RDONLY, &code), &zip_discard);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The text belongs to the error object, so the result is built before zip_error_fini
        // releases it.
        ZipResult result = Fail(archive.string() + ": " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || std::uint64_t(count) > limits.maxEntries) {
        return Fail(archive.string() + ": too many entries");
    }
    // Every name is checked before anything is written, so a hostile archive leaves no trace.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), zip_uint64_t(i), 0);
        if (!name || !IsContainedName(name) || IsLink(zip.get(), zip_uint64_t(i))) {
            return Fail(archive.string() + ": refused entry " + (name ? name : "?"));
        }
    }
    std::error_code ec;
    ArchiveBounds bounds;
    const std::uintmax_t archiveBytes = fs::file_size(archive, ec);
    bounds.archiveBytes = ec ? 0 : archiveBytes;
    // Asked before the target is created; without an answer the free space stays unbounded.
    if (DiskSpace space; GetDiskSpace(target, space)) {
        bounds.freeBytes = space.freeBytes;
    }
    if (std::string error = DeclaredBeyondLimits(zip.get(), count, limits, bounds); !error.empty()) {
        return Fail(archive.string() + ": " + error);
    }
    fs::create_directories(target, ec);
    if (ec) {
        return Fail("cannot create " + target.string() + ": " + ec.message());
    }
    Extraction x{zip.get(), target, limits, bounds};
    // Entries unpacked before a failing one stay in the target.
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string error = ExtractEntry(x, zip_uint64_t(i));
        if (!error.empty()) {
            return Fail(archive.string() + ": " + error);
        }
    }
    return {true, {}, x.files};
}

// Takes the first entry whose lower-cased name equals lowerName, so the caller must pass that in
// lower case. Without a match data is left as it was; after a read error it is empty.
bool ReadZipEntryStart(const fs::path& archive, const std::string& lowerName, std::size_t maxBytes,
                       std::string& data)
{
    int code = 0;
    Archive zip(zip_open(archive.c_str(), ZIP_RDONLY, &code), &zip_discard);
    if (!zip) {
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), zip_uint64_t(i), 0);
        // A link is passed over rather than refused, so a later entry of the same name can still
        // match.
        if (!name || LowerCase(name) != lowerName || IsLink(zip.get(), zip_uint64_t(i))) {
            continue;
        }
        Entry file(zip_fopen_index(zip.get(), zip_uint64_t(i), 0), &zip_fclose);
        if (!file) {
            return false;
        }
        data.assign(maxBytes, '\0');
        std::size_t filled = 0;
        // One read may give fewer bytes than asked: 16 wanted can come as 10 and then 6. An entry
        // that ends early is a success, and 12 bytes of 16 leave data 12 long.
        while (filled < maxBytes) {
            const zip_int64_t n = zip_fread(file.get(), data.data() + filled, maxBytes - filled);
            if (n < 0) {
                data.clear();
                return false;
            }
            if (n == 0) {
                break;
            }
            filled += std::size_t(n);
        }
        data.resize(filled);
        return true;
    }
    return false;
}
