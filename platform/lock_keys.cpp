/*
 * Searches the folder of lights for names with the key's ending; with several keyboards, one lit
 * light is enough.
 */
#include "platform/lock_keys.h"

#include <fstream>
#include <string>

namespace fs = std::filesystem;

bool IsLockKeyOn(LockKey key, const fs::path& lights)
{
    const std::string suffix = key == LockKey::Caps  ? "::capslock"
                               : key == LockKey::Num ? "::numlock"
                                                     : "::scrolllock";
    // A folder that is missing or cannot be read sets this and gives false instead of throwing.
    std::error_code error;
    for (fs::directory_iterator it(lights, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(suffix)) {
            continue;
        }
        int brightness = 0;
        // A brightness that cannot be read as a number counts as off, and the search goes on.
        if (std::ifstream file(it->path() / "brightness"); file >> brightness && brightness > 0) {
            return true;
        }
    }
    return false;
}
