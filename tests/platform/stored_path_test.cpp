/*
 * Checks how the text of a folder becomes one absolute path, and where that path stands against a
 * store folder. The first test works on text alone; the second builds a store containing a link
 * that leads out of it. NormalisedPath comes first in the chain, and its result is what
 * PlaceInStore judges, while PathInStore takes the raw text.
 */
#include "platform/stored_path.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(NormalisedPath, OneTextForEveryWayOfWritingAFolder)
{
    struct Case
    {
        std::string text;
        const char* normalised; // null: no folder
    };
    // Blanks and slashes at the end go, backslashes count as slashes, and dot parts are resolved
    // without climbing above the root. "C:\db\a" is refused because it does not start at the root.
    // The last case needs its explicit length of 7 to carry the zero byte and what follows it.
    const Case cases[] = {
        {"/db/a", "/db/a"},
        {"/db/a/", "/db/a"},
        {"  /db/a \t", "/db/a"},
        {"/db/a\r\n", "/db/a"},
        {"\\db\\a\\", "/db/a"},
        {"/db/x/../a/./", "/db/a"},
        {"/db/a /", "/db/a"},
        {"/db/a/\t\\ /", "/db/a"},
        {"/db/x/../..", "/"},
        {"/..", "/"},
        {"/", "/"},
        {"db/a", nullptr},
        {"C:\\db\\a", nullptr},
        {" \t ", nullptr},
        {"", nullptr},
        {std::string("/db/\0/a", 7), nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<fs::path> path = NormalisedPath(c.text);
        ASSERT_EQ(path.has_value(), c.normalised != nullptr) << c.text;
        if (path) {
            EXPECT_EQ(path->string(), c.normalised) << c.text;
            // The text kept is its own normal form, so a second reading takes the same folder.
            EXPECT_EQ(NormalisedPath(path->string()), path) << c.text;
        }
    }
}

TEST(NormalisedPath, ThePlaceOfAFolderAgainstTheStore)
{
    QTemporaryDir dir;
    const fs::path world = dir.path().toStdString();
    const fs::path store = world / "db";
    fs::create_directories(store / "a");
    fs::create_directories(world / "outside");
    fs::create_directory_symlink(world / "outside", store / "link");
    struct Case
    {
        std::string text;
        StorePlace place;
    };
    // "-other" begins with the store's text but is a sibling folder, so comparing plain string
    // prefixes would wrongly put it inside. "/new/deeper" does not exist and still counts as
    // inside, while "/a/../.." climbs to the store's parent.
    const Case cases[] = {
        {store.string() + "/a ", StorePlace::Inside},
        {store.string() + "/new/deeper", StorePlace::Inside},
        {store.string() + "/ ", StorePlace::Root},
        {store.string() + "/a/..\t", StorePlace::Root},
        {store.string() + "/a/../..", StorePlace::Outside},
        {store.string() + "-other", StorePlace::Outside},
        {world.string(), StorePlace::Outside},
        {store.string() + "/link", StorePlace::Linked},
        {store.string() + "/link/rec", StorePlace::Linked},
    };
    for (const Case& c : cases) {
        const std::optional<fs::path> path = NormalisedPath(c.text);
        ASSERT_TRUE(path) << c.text;
        // The store is given with a final slash here and without one below; the answers must
        // agree. Only Inside yields a path, so the store's own root is refused too.
        EXPECT_EQ(PlaceInStore(*path, store.string() + "/"), c.place) << c.text;
        EXPECT_EQ(PathInStore(c.text, store).has_value(), c.place == StorePlace::Inside) << c.text;
    }
    EXPECT_EQ(PlaceInStore("/anything", "/"), StorePlace::Outside) << "a store at the root owns nothing";
    EXPECT_TRUE(IsWithin(store, world));
    EXPECT_TRUE(IsWithin(store, store));
    EXPECT_FALSE(IsWithin(world, store));
    EXPECT_FALSE(IsWithin(fs::path(store.string() + "x"), store));
    EXPECT_TRUE(ReachedWithoutLinks(store / "a"));
    EXPECT_FALSE(ReachedWithoutLinks(store / "link" / "x"));
    EXPECT_FALSE(ReachedWithoutLinks("relative"));
}

} // namespace
