/*
 * Arranges event sources in a tree of ownership: group, event type, main, sub, index and, as
 * leaves, members. A node above the leaves owns the nodes directly below it through unique_ptr, so
 * destroying it takes its whole branch along. Below the groups, nodes point back to their parents
 * with plain pointers, which gives a way up from a member to its group. The main, sub, index and
 * event source objects are only pointed to, and CEventGroups holds the groups at the top.
 */
#pragma once

#include "events/src_disp_el.h"
#include "events/src_item_tree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDispatcher;
class CMSrc;
class CSSrc;
class CISrc;
class CESrc;
class IEventTypes;
struct CSourceAddress;

// The codes of the event groups, by caption; event types name up to three of them.
enum EventGroupCode : int
{
    GROUP_AUDIO_VIDEO = 1,
    GROUP_POSITION = 2,
    GROUP_SPEED = 3,
    GROUP_COURSE_HEADING = 4,
    GROUP_RUDDER_ENGINE = 5,
    GROUP_DEPTH = 6,
    GROUP_WIND = 7,
    GROUP_TRANSDUCERS = 8,
    GROUP_TEXT_MESSAGES = 9,
    GROUP_OTHER_EVENTS = 10,
    GROUP_NMEA_MESSAGES = 11,
    GROUP_NMEA_PROPRIETARY = 12,
    GROUP_VDR_MESSAGES = 13,
    GROUP_ALARMS_STATUS = 14,
    GROUP_DATE_TIME = 15,
    GROUP_GENERIC_MESSAGES = 16,
    GROUP_UNSUPPORTED = 17
};

// The caption of an event group by its code (0 to 17); the empty text for other codes.
const char* GetEventGroupCaption(int code);

class CEGSrc;
class CETSrc;
class CMGSrc;
class CSGSrc;
class CIGSrc;

// Member node: one event source filed under a group, type, main, sub and index.
class CEXSrc : public CDispEl
{
public:
    // Both pointers are borrowed: the parent owns this node, and the source must still exist
    // whenever GetSource's result is used.
    CEXSrc(CESrc* source, CIGSrc* parent) : m_source(source), m_parent(parent) {}
    int GetKind() const override { return KindGroupMember; }
    CESrc* GetSource() const { return m_source; }
    CIGSrc* GetParent() const { return m_parent; }

private:
    CESrc* m_source;
    CIGSrc* m_parent;
};

// Gathers the members that share one index under one sub. The nodes handed out by pointer stay
// owned here and die with this node.
class CIGSrc : public CDispEl
{
public:
    CIGSrc(CISrc* index, CSGSrc* parent);
    int GetKind() const override { return KindGroupIndex; }
    CISrc* GetIndex() const { return m_index; }
    int GetNumber() const { return m_number; }
    CSGSrc* GetParent() const { return m_parent; }
    CEXSrc* FindMember(const CESrc* source) const;
    CEXSrc* AddMember(CESrc* source);
    const std::vector<std::unique_ptr<CEXSrc>>& Members() const { return m_members; }

private:
    CISrc* m_index;
    // Kept beside the pointer, so GetNumber answers without touching the index object.
    int m_number;
    CSGSrc* m_parent;
    // Growing the vector moves only the unique_ptrs, not the nodes, so plain pointers to members
    // stay valid while others are added.
    std::vector<std::unique_ptr<CEXSrc>> m_members;
};

// An index number means something only below its own sub: index 1 under another sub is a separate
// node with its own members.
class CSGSrc : public CDispEl
{
public:
    CSGSrc(CSSrc* sub, CMGSrc* parent);
    int GetKind() const override { return KindGroupSub; }
    CSSrc* GetSub() const { return m_sub; }
    int GetNumber() const { return m_number; }
    CMGSrc* GetParent() const { return m_parent; }
    CIGSrc* FindIndex(int number) const;
    CIGSrc* AddIndex(CISrc* index);
    const std::vector<std::unique_ptr<CIGSrc>>& Indexes() const { return m_indexes; }

private:
    CSSrc* m_sub;
    int m_number;
    CMGSrc* m_parent;
    std::vector<std::unique_ptr<CIGSrc>> m_indexes;
};

// One main within one event type. The same main can have a node under several types, each with its
// own subs, so a node found here says nothing about the other types.
class CMGSrc : public CDispEl
{
public:
    CMGSrc(CMSrc* main, CETSrc* parent);
    int GetKind() const override { return KindGroupMain; }
    CMSrc* GetMain() const { return m_main; }
    int GetNumber() const { return m_number; }
    CETSrc* GetParent() const { return m_parent; }
    CSGSrc* FindSub(int number) const;
    CSGSrc* AddSub(CSSrc* sub);
    const std::vector<std::unique_ptr<CSGSrc>>& Subs() const { return m_subs; }

private:
    CMSrc* m_main;
    int m_number;
    CETSrc* m_parent;
    std::vector<std::unique_ptr<CSGSrc>> m_subs;
};

// This level is keyed by a plain event type number, where the levels below it point at objects of
// the source tree.
class CETSrc : public CDispEl
{
public:
    CETSrc(int eventType, CEGSrc* parent) : m_eventType(eventType), m_parent(parent) {}
    int GetKind() const override { return KindGroupType; }
    int GetEventType() const { return m_eventType; }
    CEGSrc* GetParent() const { return m_parent; }
    CMGSrc* FindMain(int number) const;
    CMGSrc* AddMain(CMSrc* main);
    const std::vector<std::unique_ptr<CMGSrc>>& Mains() const { return m_mains; }

private:
    int m_eventType;
    CEGSrc* m_parent;
    std::vector<std::unique_ptr<CMGSrc>> m_mains;
};

// Top of a branch, with no parent pointer: climbing from a member by GetParent ends here.
class CEGSrc : public CDispEl
{
public:
    explicit CEGSrc(int code) : m_code(code) {}
    int GetKind() const override { return KindGroup; }
    int GetCode() const { return m_code; }
    CETSrc* FindType(int eventType) const;
    CETSrc* AddType(int eventType);
    const std::vector<std::unique_ptr<CETSrc>>& Types() const { return m_types; }

private:
    int m_code;
    std::vector<std::unique_ptr<CETSrc>> m_types;
};

// The VDB's source tree filed by event group and event type, for the selection dialogs.
class CEventGroups
{
public:
    // Code 0 counts too, so this is the highest code plus one: GROUP_UNSUPPORTED is 17, and 17 + 1
    // = 18.
    static constexpr int kGroupCount = 18;

    explicit CEventGroups(CDispatcher* dispatcher);
    ~CEventGroups();

    void RemoveAll();
    void Rebuild();
    void AddSource(CESrc* source);
    // The lookup is const, yet the node it returns can be changed and remains owned by m_groups.
    CEGSrc* FindGroup(int code) const;
    const std::vector<std::unique_ptr<CEGSrc>>& Groups() const { return m_groups; }
    bool FindGroupOwner(int main, int sub, int eventType) const;

    void FillTreeItems(SrcItemTree& tree, CESrc* selected, std::uint32_t flags) const;
    void FillTreeChecked(SrcItemTree& tree, const std::vector<CESrc*>& list, std::uint32_t flags) const;
    void FillTreeByType(SrcTreeItem& parent, int eventType,
                        const std::vector<CSourceAddress>& addresses) const;

private:
    void AddSubItems(SrcTreeItem& typeItem, const CMGSrc& main, CESrc* selected, std::uint32_t flags) const;
    static void CheckItem(SrcTreeItem& item, const std::vector<CESrc*>& list, int level);

    CDispatcher* m_dispatcher;
    IEventTypes* m_eventTypes;
    // Destroying an entry destroys its types, mains, subs, indexes and members, so pointers to
    // nodes must not be kept past that.
    std::vector<std::unique_ptr<CEGSrc>> m_groups;
};
