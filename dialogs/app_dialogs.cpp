#include "dialogs/app_dialogs.h"

#include <algorithm>
#include <iterator>

bool CAppDialogs::IsAvailable(int dialog) const
{
    // Open, import, export, save as, configuration export, delete, about and the import's two
    // questions; then each family of dialogs built since.
    constexpr int kBuilt[] = {167, 185, 222, 1384, 348, 186, 100, 340, 341};
    constexpr int kWindowDialogs[] = {166, 183, 255, 1379, 221, 250, 199};
    constexpr int kPlaybackSetup[] = {192, 193, 198, 197, 228, 191, 225};
    constexpr int kPagesAndChannels[] = {253, 243, 345, 1380, 305, 260, 306};
    constexpr int kSourceDialogs[] = {256, 263, 258, 262, 237, 257};
    constexpr int kPropertySheets[] = {187};
    const auto has = [dialog](const auto& list) {
        return std::find(std::begin(list), std::end(list), dialog) != std::end(list);
    };
    return has(kBuilt) || has(kWindowDialogs) || has(kPlaybackSetup) || has(kPagesAndChannels) ||
           has(kSourceDialogs) || has(kPropertySheets);
}
