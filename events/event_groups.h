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
    CEXSrc(CESrc* source, CIGSrc* parent) : source_(source), parent_(parent) {}
    int GetKind() const override { return KindGroupMember; }
    CESrc* GetSource() const { return source_; }
    CIGSrc* GetParent() const { return parent_; }

private:
    CESrc* source_;
    CIGSrc* parent_;
};

class CIGSrc : public CDispEl
{
public:
    CIGSrc(CISrc* index, CSGSrc* parent);
    int GetKind() const override { return KindGroupIndex; }
    CISrc* GetIndex() const { return index_; }
    int GetNumber() const { return number_; }
    CSGSrc* GetParent() const { return parent_; }
    CEXSrc* FindMember(const CESrc* source) const;
    CEXSrc* AddMember(CESrc* source);
    const std::vector<std::unique_ptr<CEXSrc>>& Members() const { return members_; }

private:
    CISrc* index_;
    int number_;
    CSGSrc* parent_;
    std::vector<std::unique_ptr<CEXSrc>> members_;
};

class CSGSrc : public CDispEl
{
public:
    CSGSrc(CSSrc* sub, CMGSrc* parent);
    int GetKind() const override { return KindGroupSub; }
    CSSrc* GetSub() const { return sub_; }
    int GetNumber() const { return number_; }
    CMGSrc* GetParent() const { return parent_; }
    CIGSrc* FindIndex(int number) const;
    CIGSrc* AddIndex(CISrc* index);
    const std::vector<std::unique_ptr<CIGSrc>>& Indexes() const { return indexes_; }

private:
    CSSrc* sub_;
    int number_;
    CMGSrc* parent_;
    std::vector<std::unique_ptr<CIGSrc>> indexes_;
};

class CMGSrc : public CDispEl
{
public:
    CMGSrc(CMSrc* main, CETSrc* parent);
    int GetKind() const override { return KindGroupMain; }
    CMSrc* GetMain() const { return main_; }
    int GetNumber() const { return number_; }
    CETSrc* GetParent() const { return parent_; }
    CSGSrc* FindSub(int number) const;
    CSGSrc* AddSub(CSSrc* sub);
    const std::vector<std::unique_ptr<CSGSrc>>& Subs() const { return subs_; }

private:
    CMSrc* main_;
    int number_;
    CETSrc* parent_;
    std::vector<std::unique_ptr<CSGSrc>> subs_;
};

class CETSrc : public CDispEl
{
public:
    CETSrc(int eventType, CEGSrc* parent) : eventType_(eventType), parent_(parent) {}
    int GetKind() const override { return KindGroupType; }
    int GetEventType() const { return eventType_; }
    CEGSrc* GetParent() const { return parent_; }
    CMGSrc* FindMain(int number) const;
    CMGSrc* AddMain(CMSrc* main);
    const std::vector<std::unique_ptr<CMGSrc>>& Mains() const { return mains_; }

private:
    int eventType_;
    CEGSrc* parent_;
    std::vector<std::unique_ptr<CMGSrc>> mains_;
};

class CEGSrc : public CDispEl
{
public:
    explicit CEGSrc(int code) : code_(code) {}
    int GetKind() const override { return KindGroup; }
    int GetCode() const { return code_; }
    CETSrc* FindType(int eventType) const;
    CETSrc* AddType(int eventType);
    const std::vector<std::unique_ptr<CETSrc>>& Types() const { return types_; }

private:
    int code_;
    std::vector<std::unique_ptr<CETSrc>> types_;
};

// The VDB's source tree filed by event group and event type, for the selection dialogs.
class CEventGroups
{
public:
    static constexpr int kGroupCount = 18;

    explicit CEventGroups(CDispatcher* dispatcher);
    ~CEventGroups();

    void RemoveAll();
    void Rebuild();
    void AddSource(CESrc* source);
    CEGSrc* FindGroup(int code) const;
    const std::vector<std::unique_ptr<CEGSrc>>& Groups() const { return groups_; }
    bool FindGroupOwner(int main, int sub, int eventType) const;

    void FillTreeItems(CSrcItemTree& tree, CESrc* selected, std::uint32_t flags) const;
    void FillTreeChecked(CSrcItemTree& tree, const std::vector<CESrc*>& list, std::uint32_t flags) const;
    void FillTreeByType(CSrcTreeItem& parent, int eventType,
                        const std::vector<CSourceAddress>& addresses) const;

private:
    void AddSubItems(CSrcTreeItem& typeItem, const CMGSrc& main, CESrc* selected, std::uint32_t flags) const;
    static void CheckItem(CSrcTreeItem& item, const std::vector<CESrc*>& list, int level);

    CDispatcher* dispatcher_;
    IEventTypes* eventTypes_;
    std::vector<std::unique_ptr<CEGSrc>> groups_;
};
