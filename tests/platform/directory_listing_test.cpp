/*
 * Checks the listing of a folder with names in mixed case: the filter is given the name in lower
 * case, while the entries keep their own spelling and come back sorted.
 */
#include "platform/directory_listing.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::vector<DirectoryEntry>& entries)
{
    std::vector<std::string> names;
    for (const DirectoryEntry& e : entries) {
        // The slash marks a folder, so comparing names checks the kind of entry too.
        names.push_back(e.name + (e.directory ? "/" : ""));
    }
    return names;
}

TEST(DirectoryListing, CaseBlindMatchesInSortedOrder)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    for (const char* name : {"b.ZIP", "VDR.dat", "a.zip", "C.Zip", "notes.txt"}) {
        std::ofstream(folder / name) << "x";
    }
    fs::create_directory(folder / "D.zip");

    // Capitals sort before small letters. The folder D.zip passes the filter like a file.
    EXPECT_EQ(Names(ListDirectory(folder, [](const std::string& lower) { return lower.ends_with(".zip"); })),
              (std::vector<std::string>{"C.Zip", "D.zip/", "a.zip", "b.ZIP"}));
    EXPECT_EQ(Names(ListDirectory(folder, [](const std::string& lower) { return lower == "vdr.dat"; })),
              (std::vector<std::string>{"VDR.dat"}));
    EXPECT_EQ(ListDirectory(folder).size(), 6u);
    // A missing folder gives an empty list.
    EXPECT_TRUE(ListDirectory(folder / "missing").empty());
    // Only ASCII letters change; the byte C6 stays.
    EXPECT_EQ(LowerCase("XTRACFG\xC6.ZIP"), "xtracfg\xC6.zip");
}

} // namespace
