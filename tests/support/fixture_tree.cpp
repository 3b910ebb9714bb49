/*
 * Builds a small recorder data tree by writing the minutes first, then scanning their lines for
 * sources and composing a configuration text that lists them.
 */
#include "support/fixture_tree.h"

#include "core/text_utils.h"
#include "support/file_bytes.h"

#include <cstdio>
#include <map>
#include <set>

std::filesystem::path WriteFixtureTree(const std::filesystem::path& location,
                                       const std::vector<FixtureMinute>& minutes)
{
    const std::filesystem::path tree = location / "fixture-tree";
    std::filesystem::create_directories(tree);
    WriteFixtureMinutes(tree, minutes);
    // Map and set drop repeats and sort: lines starting "13,0,5,2," and "13,40,5,1," give one
    // CHANNEL 5 with SUB 1 before SUB 2.
    std::map<int, std::set<int>> sources;
    for (const FixtureMinute& minute : minutes) {
        for (const std::string& line : minute.lines) {
            int offset = 0;
            int main = 0;
            int sub = 0;
            // A result of 3 means all three numbers were read; other lines add no source.
            if (std::sscanf(line.c_str(), "13,%d,%d,%d,", &offset, &main, &sub) == 3) {
                sources[main].insert(sub);
            }
        }
    }
    std::string text =
        "# QWMTZNRQAVEF0100\r\nFILEID 19990930-0018-0000-0001-000000000000\r\nFORMATVERSION 1,0\r\n"
        "VESSELID 1000001\r\nCONFIG 3\r\n   FORMATVERSION 2,0\r\n   VESSELNAME Fixture\r\n";
    for (const auto& [main, subs] : sources) {
        text += StringFormat("   CHANNEL %d,Source %d\r\n", main, main);
        for (const int sub : subs) {
            text += StringFormat("      SUB %d,Source %d %d,VDR-M1,VDR,1\r\n", sub, main, sub);
        }
        text += "   END\r\n";
    }
    text += "END\r\n";
    WriteFileBytes((tree / "vdrexport.txt").string(), text);
    return tree;
}
