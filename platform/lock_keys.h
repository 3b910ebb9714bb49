#pragma once

#include <filesystem>

// The keyboard's three lock keys.
enum class LockKey
{
    Caps,
    Num,
    Scroll
};

// Whether the key's lock is on, as a keyboard's indicator light shows it; false where the system
// tells nothing of it. The kernel lists the lights as "<device>::capslock" and so on, each with its
// "brightness".
bool IsLockKeyOn(LockKey key, const std::filesystem::path& lights = "/sys/class/leds");
