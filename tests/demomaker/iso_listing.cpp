/*
 * Reads an ISO image file through libisofs into a plain listing that tests can compare.
 * ReadIsoListing imports the image and hands its root to List, which calls itself for each folder.
 * When a step before the walk fails, the listing comes back with read false and nothing in it.
 */
#include "iso_listing.h"

#include "demomaker/iso_image.h"

#include <cstdint>
#include <libisofs/libisofs.h>

namespace {

// The prefix is empty at the root and otherwise ends with '/', so names can be appended directly.
// Links and other special nodes enter the tree without a size.
void List(IsoDir* dir, const std::string& prefix, IsoListing& listing)
{
    IsoDirIter* iterator = nullptr;
    if (iso_dir_get_children(dir, &iterator) < 0) {
        return;
    }
    IsoNode* node = nullptr;
    // Both the end of the folder and an error give a value other than 1.
    while (iso_dir_iter_next(iterator, &node) == 1) {
        const std::string path = prefix + iso_node_get_name(node);
        if (iso_node_get_type(node) == LIBISO_DIR) {
            listing.tree.insert(path + "/");
            List(reinterpret_cast<IsoDir*>(node), path + "/", listing);
        } else {
            listing.tree.insert(path);
            if (iso_node_get_type(node) == LIBISO_FILE) {
                listing.sizes[path] =
                    static_cast<long long>(iso_file_get_size(reinterpret_cast<IsoFile*>(node)));
            }
        }
    }
    iso_dir_iter_free(iterator);
}

} // namespace

IsoListing ReadIsoListing(const std::filesystem::path& image)
{
    IsoListing listing;
    IsoDataSource* source = nullptr;
    IsoReadOpts* opts = nullptr;
    IsoImage* iso = nullptr;
    // The kit's image sets libisofs up for as long as it lives.
    const CIsoImage library;
    // The tests run in order and stop at the first failure, so later pointers stay null and the
    // clean-up checks each one.
    if (iso_data_source_new_from_file(image.c_str(), &source) == 1 && iso_read_opts_new(&opts, 0) == 1 &&
        iso_image_new("listing", &iso) == 1) {
        // Ignoring Rock Ridge makes the names come from the Joliet tree even when the image has
        // both.
        iso_read_opts_set_no_rockridge(opts, 1);
        iso_read_opts_set_preferjoliet(opts, 1);
        IsoReadImageFeatures* features = nullptr;
        if (iso_image_import(iso, source, opts, &features) == 1) {
            listing.read = true;
            listing.joliet = iso_read_image_features_has_joliet(features) == 1;
            listing.blocks = iso_read_image_features_get_size(features);
            listing.volumeId = iso_image_get_volume_id(iso) ? iso_image_get_volume_id(iso) : "";
            List(iso_image_get_root(iso), "", listing);
            iso_read_image_features_destroy(features);
        }
    }
    if (iso) {
        iso_image_unref(iso);
    }
    if (opts) {
        iso_read_opts_free(opts);
    }
    if (source) {
        iso_data_source_unref(source);
    }
    return listing;
}
