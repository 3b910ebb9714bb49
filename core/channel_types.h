#pragma once

#include "core/view_settings.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CChannel;
class IViewClasses;

// Creates a channel of a type's own class.
using ChannelFactory = CChannel* (*)();

// One registered channel type.
struct CChannelTypeRecord
{
    int index = 0;
    std::array<int, 5> groups{};      // channel-group numbers 0 to 9, used ones first
    int kind = 0;                     // placement class 0 to 5 for the default configuration
    std::array<int, 8> viewClasses{}; // view-class rows, used ones first; the first is the default
    std::string name;
    std::string displayName;
    ChannelFactory factory = nullptr; // null: the base channel class
    std::uint8_t flagByte = 0;
    int extraValue = 0;
    int viewCount = 0;
    int windowFlags = 0; // set by Finalise from the families of the view classes
    int groupCount = 0;
};

struct CNamedValue
{
    std::string name;
    int value = 0;
};

// Window-flag bits of a channel type, one per family of its view classes.
enum ChannelWindowFlag : int
{
    WINDOW_TEXT = 0x1,
    WINDOW_PICTURE = 0x2,
    WINDOW_VALUE = 0x8,
    WINDOW_GRAPH = 0x10,
    WINDOW_MULTI_GRAPH = 0x20,
    WINDOW_SWITCH = 0x40,
    WINDOW_CONNING = 0x80,
    WINDOW_MAP = 0x100
};

// The channel-type registry. Type indexes are taken as valid (below the count); 0 is the built-in
// "NULL" type and the answer of a failed lookup.
class IChannelTypes
{
public:
    virtual int FindType(const std::string& name) const = 0;
    virtual const char* GetName(int index) const = 0;
    virtual int GetExtraValue(int index) const = 0;
    virtual const char* GetDisplayName(int index) const = 0;
    virtual int LookupNamedValue(const std::string& name) const = 0;
    virtual bool SupportsView(int index, int viewClass) const = 0;
    virtual int GetDefaultView(int index) const = 0;
    virtual int GetViewCount(int index) const = 0;
    virtual int FindViewIndex(int index, int viewClass) const = 0;
    virtual int GetFlags(int index) const = 0;
    virtual int GetCount() const = 0;
    virtual int GetKind(int index) const = 0;
    // The entry itself; its address stays valid while the registry grows.
    virtual CChannelTypeRecord* GetRecord(int index) = 0;
    // A new channel of the type's class (the base channel class for a type registered without one),
    // owned by the caller; null for the "NULL" type and when it cannot be made.
    virtual CChannel* CreateChannelObject(int index) const = 0;
    virtual const char* GetGroupCode(int group) const = 0;
    virtual const char* GetGroupName(int group) const = 0;
    // The type's group numbers, each followed by ","; "0" when it has none.
    virtual std::string GetGroupsText(int index) const = 0;
    virtual void GetGroups(int index, int& mask) const = 0;
    virtual bool InGroup(int index, int group) const = 0;
    virtual std::uint8_t GetFlagByte(int index) const = 0;
    virtual bool AddNamedValue(const std::string& name, int value) = 0;
    virtual int Register(const std::array<int, 5>& groups, int kind, const std::array<int, 8>& viewClasses,
                         const std::string& name, const std::string& displayName, ChannelFactory factory,
                         int flagByte, int extraValue) = 0;
    virtual int FindGroup(const std::string& code) const = 0;
    virtual int FindViewClass(const std::string& key) const = 0;
    virtual void Finalise() = 0;
    // The window settings every new channel copies into its pages; the property pages may change them.
    virtual ViewSettings& GetDefaultSettings() = 0;

protected:
    ~IChannelTypes() = default;
};

class CChannelTypes final : public IChannelTypes
{
public:
    static constexpr int GroupCount = 10;

    explicit CChannelTypes(const IViewClasses& viewClasses);

    // The maker of the base channel class, for the types registered without a class of their own; the
    // channels sit above this registry, so whoever builds the registry hands it in.
    void SetBaseFactory(ChannelFactory factory) { m_baseFactory = factory; }

    int FindType(const std::string& name) const override;
    const char* GetName(int index) const override;
    int GetExtraValue(int index) const override;
    const char* GetDisplayName(int index) const override;
    int LookupNamedValue(const std::string& name) const override;
    bool SupportsView(int index, int viewClass) const override;
    int GetDefaultView(int index) const override;
    int GetViewCount(int index) const override;
    int FindViewIndex(int index, int viewClass) const override;
    int GetFlags(int index) const override;
    int GetCount() const override;
    int GetKind(int index) const override;
    CChannelTypeRecord* GetRecord(int index) override;
    CChannel* CreateChannelObject(int index) const override;
    const char* GetGroupCode(int group) const override;
    const char* GetGroupName(int group) const override;
    std::string GetGroupsText(int index) const override;
    void GetGroups(int index, int& mask) const override;
    bool InGroup(int index, int group) const override;
    std::uint8_t GetFlagByte(int index) const override;
    bool AddNamedValue(const std::string& name, int value) override;
    int Register(const std::array<int, 5>& groups, int kind, const std::array<int, 8>& viewClasses,
                 const std::string& name, const std::string& displayName, ChannelFactory factory,
                 int flagByte, int extraValue) override;
    int FindGroup(const std::string& code) const override;
    int FindViewClass(const std::string& key) const override;
    void Finalise() override;
    ViewSettings& GetDefaultSettings() override;

private:
    const CChannelTypeRecord& At(int index) const { return m_types[size_t(index)]; }

    const IViewClasses& m_viewClasses;
    std::deque<CChannelTypeRecord> m_types; // records stay in place while the table grows
    std::vector<CNamedValue> m_namedValues;
    ViewSettings m_defaults;
    ChannelFactory m_baseFactory = nullptr;
};

// A channel type as a module's table gives it: group codes and window-kind keys, the used ones first.
struct ChannelTypeRow
{
    const char* name;
    const char* displayName;
    std::array<const char*, 5> groups;
    int kind;
    std::array<const char*, 8> views;
    int flagByte = 0;
    int extraValue = 0;
    // Null: the base channel class.
    ChannelFactory factory = nullptr;
};

// Registers the row (IChannelTypes::Register) with its codes and keys looked up in the registry.
int RegisterChannelType(IChannelTypes& types, const ChannelTypeRow& row);
