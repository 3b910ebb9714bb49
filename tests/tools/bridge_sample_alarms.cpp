/*
 * Puts two configuration texts into the sample's tree and its alarm sentences into the minute
 * logs. Each sentence goes through AddRecord, which picks the minute from the millisecond and
 * appends without sorting, so the calls for one minute are made in time order here. The latest
 * sentence, at 200.6 s, falls in minute 3, so the logs must already hold at least four minutes.
 */
#include "bridge_sample.h"

namespace {

namespace fs = std::filesystem;

// The fire central's objects and the bridge alarm panel's texts, as the recorder keeps them beside
// its logs.
constexpr const char* kPxovqConfiguration = "central 1 = {\r\n"
                                            "  loop 3 = {\r\n"
                                            "    address 7.2 = {\r\n"
                                            "      objectType = 15\r\n"
                                            "      objectName = \"D7\"\r\n"
                                            "      objectText = \"Door 7\"\r\n"
                                            "      activeMask = 0x100\r\n"
                                            "      deactiveMask = 0x100\r\n"
                                            "      activeState = 0x100\r\n"
                                            "      deactiveState = 0\r\n"
                                            "      activeText = \"Door open\"\r\n"
                                            "      deactiveText = \"Door closed\"\r\n"
                                            "    }\r\n"
                                            "    address 7.0 = { objectType = 512 objectName = \"C7\" }\r\n"
                                            "    address 7.0 = { objectType = 2 objectName = \"S7\" "
                                            "supplText = \"Sprinkler 7\" }\r\n"
                                            "  }\r\n"
                                            "}\r\n";
constexpr const char* kPsaebarConfiguration = "# the bridge alarm panel\r\n"
                                              "address(2) = {\r\n"
                                              "  alarm(1) = \"Fire door\"\r\n"
                                              "  alarm(8) = \"Bilge\"\r\n"
                                              "}\r\n";

} // namespace

// A bilge alarm raised, acknowledged and cleared; the alarm panel's report of it; and the fire
// central's messages of door 7 and its sprinkler.
void AddAlarms(MinuteLogs& logs, const fs::path& tree)
{
    WriteSampleFile(tree / "pxovqconfig.txt", kPxovqConfiguration);
    WriteSampleFile(tree / "psaebar-config.txt", kPsaebarConfiguration);
    const struct
    {
        // The state goes into the sentence as it stands, so its comma separates two fields there.
        int second;
        const char* state;
    } bilge[] = {{20, "A,V"}, {75, "A,A"}, {200, "V,A"}};
    for (const auto& [second, state] : bilge) {
        // Second 75 becomes millisecond 75600, which is offset 15600 in minute 1, while the
        // sentence itself says 090115.00; both derive from the same second and so cannot drift
        // apart.
        AddRecord(logs, 13, second * 1000 + 600, 100, 1,
                  "ALALR," + SentenceTime(second) + ",001," + state + ",Bilge level high");
    }
    // In time these fall among the bilge records: minute 0 ends up with 20600, 25600, 30600 and
    // 50600, and 140600 becomes offset 20600 in minute 2.
    AddRecord(logs, 13, 25600, 2700, 1, "PSAEBAR,02,,81,01,,,,");
    AddRecord(logs, 13, 30600, 2500, 1, "PXOVQ,000040.00,012,V,A,7AC903070701");
    AddRecord(logs, 13, 50600, 2500, 1, "PXOVQ,000040.00,012,V,A,7AA0030700E8D2");
    AddRecord(logs, 13, 140600, 2500, 1, "PXOVQ,000040.00,012,V,A,0CAA03070089");
}
