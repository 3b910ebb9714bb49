#include "platform/qt_platform.h"

#include <gtest/gtest.h>

// On a Wayland desktop the program asks for the desktop's X server first, Wayland after it; the user's
// own choice and other desktops are left alone.
TEST(QtPlatform, AWaylandDesktopRunsThroughItsXServerUnlessTheUserChose)
{
    const struct
    {
        const char* user;
        const char* wayland;
        const char* session;
        std::optional<std::string> chosen;
    } cases[] = {
        {nullptr, "wayland-0", nullptr, "xcb;wayland"},    {nullptr, "wayland-0", "wayland", "xcb;wayland"},
        {nullptr, nullptr, "wayland", "xcb;wayland"},      {"", "wayland-0", "x11", "xcb;wayland"},
        {"wayland", "wayland-0", "wayland", std::nullopt}, {"offscreen", "wayland-0", nullptr, std::nullopt},
        {nullptr, nullptr, nullptr, std::nullopt},         {nullptr, "", "x11", std::nullopt},
        {nullptr, nullptr, "tty", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChosenQtPlatform(c.user, c.wayland, c.session), c.chosen)
            << (c.user ? c.user : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.session ? c.session : "-");
    }
}

// A Wayland compositor places every window itself; X servers and the test's offscreen platform put
// them where the program says.
TEST(QtPlatform, OnlyWaylandKeepsThePlacingOfWindowsToItself)
{
    for (const char* platform : {"wayland", "wayland-egl", "wayland-brcm"}) {
        EXPECT_FALSE(PlacesOwnWindows(platform)) << platform;
    }
    for (const char* platform : {"xcb", "offscreen", "eglfs", ""}) {
        EXPECT_TRUE(PlacesOwnWindows(platform)) << platform;
    }
}
