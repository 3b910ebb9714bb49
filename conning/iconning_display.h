#pragma once

#include "conning/iconning_indicator.h"
#include "core/source_address.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CChannel;
class CChConning;

// A composite display as its conning channel and the conning module use it. The display draws, so
// it belongs to the user-interface layer, which installs the factory (SetConningDisplayFactory).
class IConningDisplay
{
public:
    virtual ~IConningDisplay() = default;

    // Reads the layout file of the folder, copied there from the template folder first when the
    // folder has none, and links its indicators; where the root's gate refuses the folder, the
    // template is read without a copy. False, after an error box, when it cannot.
    virtual bool Load(const std::string& folder, const std::string& templateFolder,
                      const std::string& fileName) = 0;
    // Writes the layout into the folder under the display's file name, or leaves the file there as
    // it was; a failure is shown, naming the file and the cause. The folder is one the root's gate
    // passed: the conning module asks for it before it saves any display.
    virtual bool Save(const std::string& folder) = 0;
    virtual const std::string& GetFileName() const = 0;
    // The top-level indicators and groups, in the order of the layout.
    virtual std::vector<IConningIndicator*> GetIndicators() const = 0;
    // Gives the reference to the first group member with the name inside each group, and to the
    // top-level indicator with the name, where the walk stops. Names are compared case-sensitively.
    virtual void SetIndicatorEvent(const CSourceAddress& reference, const std::string& name) = 0;
    // Clears the references of every indicator but the groups themselves.
    virtual void ClearEventRefs() = 0;
    // The channel's data block: the layout file name in 256 bytes, then one 48-byte record
    // (main, sub, index, event type as little-endian 32-bit words, and the name in 32 bytes) per
    // indicator with a bound event type, group members before their group.
    virtual std::vector<std::uint8_t> BuildBindingBlock() const = 0;
    // Copies the bindings of this display (the source channel's) into the target channel's display and
    // attaches the target channel to the sources they name.
    virtual void BindToChannel(const CChannel& source, CChConning& target) = 0;
};

using ConningDisplayFactory = std::function<std::unique_ptr<IConningDisplay>()>;
// The user-interface layer installs the maker of the program's displays once at start-up.
void SetConningDisplayFactory(ConningDisplayFactory factory);
// A new display, or null while no factory is installed.
std::unique_ptr<IConningDisplay> CreateConningDisplay();
