#include "platform/lock_keys.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Indicator lights as the kernel lists them: a folder per light with its brightness.
void Light(const fs::path& lights, const std::string& name, const char* brightness)
{
    fs::create_directories(lights / name);
    std::ofstream(lights / name / "brightness") << brightness;
}

TEST(LockKeys, AKeyIsLockedWhenAnyKeyboardsLightIsOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path lights = dir.path().toStdString();
    Light(lights, "input3::capslock", "1\n");
    Light(lights, "input3::numlock", "0\n");
    Light(lights, "input9::numlock", "1\n");
    Light(lights, "input3::scrolllock", "0\n");
    Light(lights, "phy0-led", "1\n");
    EXPECT_TRUE(IsLockKeyOn(LockKey::Caps, lights));
    EXPECT_TRUE(IsLockKeyOn(LockKey::Num, lights));
    EXPECT_FALSE(IsLockKeyOn(LockKey::Scroll, lights));

    // A light that cannot be read, and a system without lights, tell nothing: not locked.
    Light(lights, "input4::scrolllock", "");
    EXPECT_FALSE(IsLockKeyOn(LockKey::Scroll, lights));
    EXPECT_FALSE(IsLockKeyOn(LockKey::Caps, lights / "none"));
}

} // namespace
