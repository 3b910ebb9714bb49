#include "demomaker/demo_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stored paths are normalised once where they are read, and what is kept reads again to itself.
TEST(DemoPaths, AStoredPathNormalisesToItself)
{
    const struct
    {
        std::string text;
        std::string path; // empty for a refused text
    } cases[] = {
        {"  /media/usb  ", "/media/usb"},
        {"\\media\\usb\\", "/media/usb"},
        {"/media/./a/../usb/", "/media/usb"},
        {"/", "/"},
        {"media/usb", ""},
        {" \t ", ""},
        {std::string("/media\0/usb", 11), ""},
        // Dropping the trailing separator bares blanks, which go as those at the end of the text do.
        {"/media/usb\t\t/", "/media/usb"},
        {"/media/usb \t/ /.", "/media/usb"},
    };
    for (const auto& c : cases) {
        const auto path = NormalisedStoredPath(c.text);
        EXPECT_EQ(path ? path->string() : std::string(), c.path) << c.text;
        if (path) {
            const auto again = NormalisedStoredPath(path->string());
            ASSERT_TRUE(again) << c.text;
            EXPECT_EQ(*again, *path) << c.text;
        }
    }
}

} // namespace
