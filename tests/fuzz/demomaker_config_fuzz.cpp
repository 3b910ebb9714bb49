// Any bytes as the demo maker's "config.znr": whatever the reader keeps names its sessions and
// configurations by GUID texts, its folders by normalised absolute paths and its work folders by the
// session folders the program makes, and every line-end form reads alike.
#include "demomaker/demo_paths.h"
#include "demomaker/demomaker_reader.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace {

// Fixed rather than random, because the result of one read is compared with that of another: a
// session that keeps this identifier must give the same text each time.
const std::string kFreshUuid = "01234567-89AB-CDEF-0123-456789ABCDEF";

// Handed to the reader as its way to make a work folder and used again by RequireSound, so the
// expected path and the one the reader derives come from the same rule.
std::string WorkFolder(const std::string& uuid)
{
    return "/work/" + WorkFolderName(uuid);
}

// Empty, or a path as the reader keeps it.
bool IsKeptPath(const std::string& path)
{
    // A kept path must be a fixed point: normalising it again succeeds and changes nothing.
    const auto normalised = NormalisedStoredPath(path);
    return path.empty() || (normalised && normalised->string() == path);
}

void RequireSound(const std::list<CDiskSession>& sessions, const std::list<CConfigInfo>& configurations)
{
    for (const CConfigInfo& configuration : configurations) {
        Require(IsGuidText(configuration.uuid));
    }
    for (const CDiskSession& session : sessions) {
        Require(session.stored && IsGuidText(session.uuid) && IsKeptPath(session.path));
        // Either the folder derived from this session's own identifier, or another normalised path
        // that has the form of a work folder. IsKeptPath alone would let an empty path through.
        Require(session.temp == WorkFolder(session.uuid) ||
                (IsKeptPath(session.temp) && IsWorkFolder(session.temp)));
        for (const CRangeInfo& range : session.ranges) {
            Require(IsKeptPath(range.path));
        }
        for (const CConfigInfo& entry : session.configurations) {
            // Unlike the configurations of the outer list, an entry inside a session may lack an
            // identifier.
            Require(entry.uuid.empty() || IsGuidText(entry.uuid));
        }
    }
}

// What a read keeps, as one text.
std::string Read(std::string_view bytes, bool& read)
{
    std::list<CDiskSession> sessions;
    std::list<CConfigInfo> configurations;
    CDemoMakerReader reader({sessions, configurations,
                             [] {
                                 CDiskSession session;
                                 session.uuid = kFreshUuid;
                                 session.temp = WorkFolder(kFreshUuid);
                                 return session;
                             },
                             WorkFolder, 7});
    // The temporary stream lives until the end of this statement, so it is open for the whole read
    // and closed straight after.
    read = reader.Read(OpenInMemory(bytes).get());
    // Checked after a failed read too, since the lists may hold what was taken before the failure.
    RequireSound(sessions, configurations);
    // The failure text is part of the result, so all line-end forms must fail with the same
    // message.
    std::string kept = read ? "read" : reader.GetFailure();
    for (const CConfigInfo& c : configurations) {
        kept += "|C " + c.uuid + " " + c.name + " " + c.db + " " + std::to_string(c.time);
    }
    for (const CDiskSession& s : sessions) {
        kept += "|S " + s.uuid + " " + s.name + " " + s.path + " " + s.temp + " " + std::to_string(s.time) +
                " " + std::to_string(s.driveType) + s.mediaLetter;
        for (const CRangeInfo& r : s.ranges) {
            kept += "|R " + r.db + " " + r.path + " " + std::to_string(r.from.Milliseconds()) + " " +
                    std::to_string(r.to.Milliseconds()) + " " + std::to_string(r.size) + " " +
                    std::to_string(r.count);
        }
        for (const CConfigInfo& c : s.configurations) {
            kept += "|E " + c.uuid + " " + c.db;
        }
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = InputText(data, size);
    bool read = false;
    const std::string kept = Read(bytes, read);
    // For "a\nb" the forms are "a\r\nb" and "a\rb". An input that already holds a carriage return
    // has none, and only the checks inside Read apply to it.
    for (const std::string& form : OtherLineEnds(bytes)) {
        bool again = false;
        Require(Read(form, again) == kept && again == read);
    }
    return 0;
}
