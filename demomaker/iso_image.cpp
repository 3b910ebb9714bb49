/*
 * Builds an ISO image as a tree of libisofs nodes and turns it into a stream for libburn. Folders,
 * disk files and the trees of earlier images are added to the tree; LayOut then computes the size
 * for a given start block, and CreateSource produces the stream for that same block. A change to
 * the tree cancels the layout, so LayOut has to run again before CreateSource gives a stream. The
 * image objects share one library set-up, counted under a mutex.
 */
#include "demomaker/iso_image.h"

#include <cstdint>
// libburn's stream type first: libisofs names the same C structure.
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace {

constexpr const char* kImageName = "ZENNORITH";

// libisofs is set up by the first image and finished by the last; it never touches the locale.
std::mutex g_libraryMutex;
int g_libraryUsers = 0;

// Takes one use of libisofs for an image; each success must be paired with one ReleaseLibrary. A
// failed set-up leaves the count at 0, so the next image tries again.
bool UseLibrary()
{
    const std::lock_guard lock(g_libraryMutex);
    if (g_libraryUsers == 0) {
        if (iso_init_with_flag(1) < 0) {
            return false;
        }
        // With the locale left alone, the library has to be told that names on disk are UTF-8.
        iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
        iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("FATAL"),
                                const_cast<char*>("libisofs : "));
    }
    ++g_libraryUsers;
    return true;
}

void ReleaseLibrary()
{
    const std::lock_guard lock(g_libraryMutex);
    if (--g_libraryUsers == 0) {
        iso_finish();
    }
}

struct WriteOptsFree
{
    void operator()(IsoWriteOpts* opts) const { iso_write_opts_free(opts); }
};
struct ReadOptsFree
{
    void operator()(IsoReadOpts* opts) const { iso_read_opts_free(opts); }
};
struct ImageUnref
{
    void operator()(IsoImage* image) const { iso_image_unref(image); }
};

// The writer's options: ISO 9660 level 3 with Joliet names; the volume identifier keeps its dots. A copy's
// paths are deeper and longer than the standards' limits, which would leave files out.
std::unique_ptr<IsoWriteOpts, WriteOptsFree> WriteOptions(std::uint32_t startBlock, bool sizeOnly)
{
    IsoWriteOpts* opts = nullptr;
    if (iso_write_opts_new(&opts, 0) < 0) {
        return nullptr;
    }
    std::unique_ptr<IsoWriteOpts, WriteOptsFree> owned(opts);
    iso_write_opts_set_iso_level(opts, 3);
    iso_write_opts_set_joliet(opts, 1);
    iso_write_opts_set_joliet_longer_paths(opts, 1);
    iso_write_opts_set_joliet_long_names(opts, 1);
    iso_write_opts_set_allow_deep_paths(opts, 1);
    iso_write_opts_set_allow_longer_paths(opts, 1);
    iso_write_opts_set_relaxed_vol_atts(opts, 1);
    // For a mere size request libisofs then starts no writer thread, which LayOut's cancel would
    // otherwise have to break off.
    iso_write_opts_set_will_cancel(opts, sizeOnly ? 1 : 0);
    if (startBlock > 0) {
        // Addresses inside an image count from the start of the medium, so an image added behind
        // others must know its first block.
        iso_write_opts_set_appendable(opts, 1);
        iso_write_opts_set_ms_block(opts, startBlock);
    }
    return owned;
}

// Both libraries declare this stream structure with the same layout; only the namespace in
// libburn's header makes them different types to the compiler.
burn::burn_source* AsBurnSource(::burn_source* source)
{
    return reinterpret_cast<burn::burn_source*>(source);
}

// Serves as both open and close: the reader has nothing to open or close, and 1 reports success.
int OpenSource(IsoDataSource*)
{
    return 1;
}

int ReadSourceBlock(IsoDataSource* source, uint32_t lba, uint8_t* buffer)
{
    const auto* reader = static_cast<CIsoImage::BlockReader*>(source->data);
    return (*reader)(lba, buffer) ? 1 : int(ISO_DATA_SOURCE_FAILURE);
}

void FreeSource(IsoDataSource* source)
{
    delete static_cast<CIsoImage::BlockReader*>(source->data);
}

// A data source over the reader, owned by libisofs's references; libisofs frees it with free().
IsoDataSource* MakeDataSource(CIsoImage::BlockReader reader)
{
    auto* source = static_cast<IsoDataSource*>(std::calloc(1, sizeof(IsoDataSource)));
    if (!source) {
        return nullptr;
    }
    // This reference belongs to the caller, who drops it with iso_data_source_unref.
    source->refcount = 1;
    source->open = OpenSource;
    source->close = OpenSource;
    source->read_block = ReadSourceBlock;
    source->free_data = FreeSource;
    source->data = new CIsoImage::BlockReader(std::move(reader));
    return source;
}

} // namespace

// A set image pointer stands for one library use held, and the destructor relies on that; when no
// image can be made, the use is given back at once.
CIsoImage::CIsoImage()
{
    if (UseLibrary() && !Create()) {
        ReleaseLibrary();
    }
}

CIsoImage::~CIsoImage()
{
    if (m_image) {
        iso_image_unref(m_image);
        ReleaseLibrary();
    }
}

bool CIsoImage::Create()
{
    IsoImage* image = nullptr;
    if (iso_image_new(kImageName, &image) < 0) {
        return false;
    }
    m_image = image;
    return true;
}

// The new image runs under the library use already held, so the count stays as it is. When none
// can be made, the old image stays with its contents.
void CIsoImage::Clear()
{
    if (!m_image) {
        return;
    }
    IsoImage* old = m_image;
    if (Create()) {
        iso_image_unref(old);
    } else {
        m_image = old;
    }
    Changed();
}

IsoDir* CIsoImage::Folder(const std::string& path) const
{
    IsoNode* node = nullptr;
    if (!m_image || iso_tree_path_to_node(m_image, path.c_str(), &node) != 1 || !node ||
        iso_node_get_type(node) != LIBISO_DIR) {
        return nullptr;
    }
    return reinterpret_cast<IsoDir*>(node);
}

bool CIsoImage::AddFolder(const std::string& parent, const std::string& name)
{
    IsoDir* folder = Folder(parent);
    if (!folder || name.empty() || name.find('/') != std::string::npos) {
        return false;
    }
    Changed();
    IsoNode* existing = nullptr;
    if (iso_dir_get_node(folder, name.c_str(), &existing) == 1) {
        return iso_node_get_type(existing) == LIBISO_DIR;
    }
    return iso_tree_add_new_dir(folder, name.c_str(), nullptr) >= 0;
}

bool CIsoImage::AddFile(const std::string& folder, const std::string& file)
{
    IsoDir* target = Folder(folder);
    struct stat status
    {
    };
    // lstat looks at the link itself, so a link fails the regular-file test whatever it points to.
    if (!target || lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    Changed();
    // "/tmp/a.txt" gives "a.txt"; without a separator npos + 1 is 0 and the whole text is the
    // name.
    const std::string name = file.substr(file.find_last_of('/') + 1);
    IsoNode* existing = nullptr;
    if (iso_dir_get_node(target, name.c_str(), &existing) == 1) {
        // A folder keeps its name against a file, while a file gives way, as a folder cannot hold
        // two nodes of one name.
        if (iso_node_get_type(existing) == LIBISO_DIR) {
            return false;
        }
        iso_node_remove(existing);
    }
    // libisofs reads the contents when the image is written, so the disk file must stay in place
    // until then.
    return iso_tree_add_new_node(m_image, target, name.c_str(), file.c_str(), nullptr) >= 0;
}

void CIsoImage::SetVolumeLabel(const std::string& label)
{
    if (m_image) {
        iso_image_set_volume_id(m_image, label.c_str());
        Changed();
    }
}

// Loads the old image into a scratch image and then moves its top-level nodes across, since an
// import fills a whole image and cannot aim at a folder. A failure before the move leaves the
// target and its layout unchanged.
bool CIsoImage::Import(BlockReader reader, std::uint32_t startBlock, const std::string& folder)
{
    IsoDir* target = Folder(folder);
    IsoImage* scratch = nullptr;
    IsoReadOpts* opts = nullptr;
    if (!target || iso_image_new(kImageName, &scratch) < 0) {
        return false;
    }
    const std::unique_ptr<IsoImage, ImageUnref> scratchImage(scratch);
    if (iso_read_opts_new(&opts, 0) < 0) {
        return false;
    }
    const std::unique_ptr<IsoReadOpts, ReadOptsFree> readOpts(opts);
    iso_read_opts_set_start_block(opts, startBlock);
    iso_read_opts_set_preferjoliet(opts, 1);
    IsoDataSource* source = MakeDataSource(std::move(reader));
    if (!source) {
        return false;
    }
    const int result = iso_image_import(scratch, source, opts, nullptr);
    // Imported files hold on to the source, so the reader goes on being called when their contents
    // are written later.
    iso_data_source_unref(source);
    if (result < 0) {
        return false;
    }
    Changed();
    IsoDir* root = iso_image_get_root(scratch);
    // Each turn takes the first child off the scratch root. That changes the folder, so every turn
    // needs a fresh iterator.
    while (iso_dir_get_children_count(root) > 0) {
        IsoDirIter* iterator = nullptr;
        IsoNode* node = nullptr;
        if (iso_dir_get_children(root, &iterator) < 0) {
            return false;
        }
        const bool found = iso_dir_iter_next(iterator, &node) == 1;
        iso_dir_iter_free(iterator);
        if (!found || iso_node_take(node) < 0) {
            return false;
        }
        // On success the folder takes over the reference that iso_node_take handed out; a refused
        // node still belongs to this function.
        if (iso_dir_add_node(target, node, ISO_REPLACE_NEVER) < 0) {
            iso_node_unref(node);
        }
    }
    return true;
}

// Creates a stream only to ask for its size and drops it unread; size and start block are kept for
// later. A stream of 1048576 bytes makes 512 blocks of 2048.
bool CIsoImage::LayOut(std::uint32_t startBlock)
{
    const auto opts = m_image ? WriteOptions(startBlock, true) : nullptr;
    ::burn_source* source = nullptr;
    if (!opts || iso_image_create_burn_source(m_image, opts.get(), &source) < 0) {
        m_laidOut = false;
        return false;
    }
    burn::burn_source* stream = AsBurnSource(source);
    m_blocks = std::uint32_t(stream->get_size(stream) / 2048);
    stream->cancel(stream);
    burn::burn_source_free(stream);
    m_startBlock = startBlock;
    m_laidOut = true;
    return true;
}

burn::burn_source* CIsoImage::CreateSource()
{
    // The start block must be the one LayOut used, as another would shift the addresses. libisofs
    // copies the options, so they may go when this returns.
    const auto opts = m_laidOut ? WriteOptions(m_startBlock, false) : nullptr;
    ::burn_source* source = nullptr;
    if (!opts || iso_image_create_burn_source(m_image, opts.get(), &source) < 0) {
        return nullptr;
    }
    return AsBurnSource(source);
}
