#pragma once

#include "events/session_scan.h"

#include <cstdint>
#include <string>
#include <vector>

class CZennorith;
class IVdbList;
class TestRootEnvironment;

inline constexpr const char* kGalleryFileId = "20070315";
inline constexpr const char* kGalleryVesselId = "1000001";

// Three VDBs over copies of the sample: one imported with its data copied into its own folder, one
// reading a recording where it lies, and a configuration saved from the second; and a fourth, the
// sample imported and open, so dialogs that show sources, pages or channels have them.
class GalleryStore
{
public:
    GalleryStore(CZennorith& root, const TestRootEnvironment& environment);

    const std::string& Recording() const { return m_recording; }
    const std::vector<VdrSessionData>& Sessions() const { return m_sessions; }
    IVdbList* List() const;
    // False when the first VDB did not open; dialogs needing it then show an empty tree.
    bool IsOpen() const { return m_open; }

private:
    bool ImportSample(IVdbList& list);
    static std::string Row(const std::string& name, const std::string& directory, const std::string& data,
                           const std::string& origin, const std::string& description,
                           const std::string& identifier);

    CZennorith& m_root;
    std::string m_recording;
    std::uint32_t m_first = 0;
    std::uint32_t m_last = 0;
    std::vector<VdrSessionData> m_sessions;
    bool m_open = false;
};
