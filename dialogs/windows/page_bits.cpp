/*
 * Looks a page number up in two fixed tables, with a bounds check before each access.
 */
#include "dialogs/windows/page_bits.h"

#include <array>

namespace {

// Not a plain shift by the page number: page 2 has 16 and page 3 has 256.
constexpr std::array<std::uint32_t, 10> kPageMasks = {1, 4, 16, 256, 512, 1024, 2048, 4096, 8192, 16384};
// "Video", "Navigation", "Indication/Alarms", "Composite" and "All channels".
constexpr std::array<int, 5> kDefaultGroups = {1, 3, 5, 9, 0};

} // namespace

std::uint32_t PageCategoryMask(int page)
{
    return page >= 0 && page < int(kPageMasks.size()) ? kPageMasks[std::size_t(page)] : 0;
}

std::optional<int> PageDefaultGroup(int page)
{
    // Page 4 yields a group of 0, which is a value; only an empty result means no defaults.
    if (page >= 0 && page < int(kDefaultGroups.size())) {
        return kDefaultGroups[std::size_t(page)];
    }
    return std::nullopt;
}
