#pragma once

#include <cstdint>
#include <optional>

// The channel category bit of each of the ten pages of a pane: a channel is on page n when its
// category bits hold the page's bit. 0 for a number that names no page.
std::uint32_t PageCategoryMask(int page);
// The channel group whose channels "Restore Defaults" puts on the page (0: every channel type);
// none for the pages the user added.
std::optional<int> PageDefaultGroup(int page);
