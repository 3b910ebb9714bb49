#pragma once

#include "channels/channel.h"

#include <memory>
#include <string>

class CESrc;
class IConningDisplay;

// A composite window's channel (type "CONNING"): it owns the window's composite display, loads its
// layout when the channel list makes it, binds the indicators to event sources, automatically for a
// new VDB and from its data block for a saved one, and keeps those bindings in the data block.
class CChConning : public CChannel
{
public:
    static constexpr std::size_t kNameBytes = 256;
    static constexpr std::size_t kRecordBytes = 48;

    // The display comes from the factory the user-interface layer installed.
    CChConning();
    ~CChConning() override;

    static CChannel* Create();

    void* GetPrivateObject() override;
    IConningDisplay* GetDisplay() const { return m_display.get(); }
    const std::string& GetLayoutName() const { return m_layoutName; }

    // Loads the layout into the display and binds it; false drops the channel.
    bool Initialize() override;
    // The layout file name.
    void SetParameterText(const std::string& text) override;
    // The data block becomes the display's binding block.
    void StoreSettings() override;

    // Takes over the bindings of another composite window's channel.
    void BindSources(const CChannel& source);
    // Detaches the channel from all its sources and clears the indicators' references.
    void UnbindSources();
    // Binds every indicator to the first source its bindings find.
    void AutoBind();
    // Appends the source to the channel's sources and attaches the channel to it, unless it has it.
    void AttachSource(CESrc* source);

private:
    // The data block's layout name and binding records; false when the block is damaged.
    bool ReadDataBlock(std::string& layoutName) const;
    void ApplyDataBlock();
    // Initialize's work: the layout and the bindings.
    bool Load();

    std::unique_ptr<IConningDisplay> m_display;
    std::string m_layoutName;
    bool m_initializing = false;
};
