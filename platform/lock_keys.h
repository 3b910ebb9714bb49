#pragma once

// The keyboard's three lock keys.
enum class LockKey
{
    Caps,
    Num,
    Scroll
};

// Whether the key's lock is on, as the keyboard's indicator light shows it; false where the system
// tells nothing of it.
bool IsLockKeyOn(LockKey key);
