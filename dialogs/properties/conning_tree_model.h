#pragma once

#include "events/src_item_tree.h"

#include <map>
#include <memory>
#include <vector>

class CChannel;
class CConningDisplay;
class CConningIndicators;
class CDispatcher;
class CESrc;
class CEventGroups;
class IEventTypes;

// The item data of a node the composite-view page makes itself: its kind and what it stands for.
struct DATA_GRP_TREE
{
    virtual ~DATA_GRP_TREE() = default;

    int kind = 0;
    CConningIndicators* indicator = nullptr; // kinds 0, 1, 2 and 4
    CESrc* source = nullptr;                 // kind 3
    int eventType = 0;                       // kinds 5 and 7; the base type for kind 6
};

// The binding tree of the composite-view page without its widget: a node per indicator with the
// event sources that could feed it, groups bound as a whole (grouping enabled: candidate sources
// with a type per member) or member by member, the toggle rules of clicks and the space key, and the
// apply that writes the checked sources into the indicators and the channel.
class CConningTreeModel
{
public:
    enum RecordKind : int
    {
        kIndicatorNode = 0,
        kGroupEnabled = 1,
        kGroupDisabled = 2,
        kCandidate = 3,
        kMemberNode = 4,
        kMemberType = 5,
        kAndType = 6,
        kOrType = 7
    };
    // The page's own image numbers; the event groups' branches use 3 to 8 as well.
    enum Image : int
    {
        kImageChecked = 0,
        kImageUnchecked = 1,
        kImageIndicator = 2,
        kImageGroupEnabled = 9,
        kImageGroupDisabled = 10,
        kImageGreyed = 11,
        kImageMember = 12,
        kImageCount = 13
    };
    enum class Toggled
    {
        Nothing,
        Checks,
        // A group's working grouping flipped: the tree is to be built again.
        Grouping
    };

    // None of them owned; a null display gives an empty tree and an apply that does nothing.
    CConningTreeModel(CConningDisplay* display, CDispatcher* dispatcher, CEventGroups* groups);
    ~CConningTreeModel();
    CConningTreeModel(const CConningTreeModel&) = delete;
    CConningTreeModel& operator=(const CConningTreeModel&) = delete;

    void AddIndicators(const std::vector<CConningIndicators*>& indicators);
    const std::vector<CConningIndicators*>& GetIndicators() const { return m_indicators; }
    CConningDisplay* GetDisplay() const { return m_display; }
    // Every group of the display works with its GROUP MODE again.
    void ResetGrouping();
    // Clears the tree and makes it from the page's indicators.
    void Build();
    void Clear();

    const SrcItemTree& Tree() const { return m_tree; }
    SrcItemTree& Tree() { return m_tree; }
    // The record of a node the page made; null for the event groups' branches and the AND and OR nodes.
    const DATA_GRP_TREE* Record(const SrcTreeItem* item) const;
    static SrcTreeItem* TopLevelOf(SrcTreeItem* item);

    // A click on the node's icon or the space key on it.
    Toggled Toggle(SrcTreeItem* item);
    // The group whose grouping flipped last; its node is selected once the tree is shown again.
    CConningIndicators* GetRememberedGroup() const { return m_rememberedGroup; }
    // The first top-level node standing for the indicator.
    SrcTreeItem* FindTopLevel(const CConningIndicators* indicator);
    // The indicator the owner dialog shows for a selected node; null for none.
    CConningIndicators* IndicatorOfSelection(SrcTreeItem* item) const;

    // The page holds every top-level indicator of the display.
    bool ShowsWholeDisplay() const;
    // Unbinds the page's indicators, binds the checked sources and resets the channel.
    void Apply(CChannel& channel);

private:
    SrcTreeItem* AddNode(SrcTreeItem& parent, std::string text, int image, int kind,
                         CConningIndicators* indicator = nullptr, CESrc* source = nullptr, int eventType = 0);
    void AddIndicatorNode(SrcTreeItem& parent, CConningIndicators& indicator);
    void AddGroupNode(CConningIndicators& group);
    void AddEnabledBody(SrcTreeItem& node, CConningIndicators& group);
    void AddCandidateChildren(SrcTreeItem& candidate, CConningIndicators& group, bool chosen);
    void AddSectionLeaves(SrcTreeItem& candidate, CConningIndicators& group, int section, bool chosen);
    std::vector<CESrc*> CollectCandidates(const CConningIndicators& group) const;

    Toggled ToggleSourceLeaf(SrcTreeItem& item, SrcTreeItem& owner);
    Toggled ToggleCandidate(SrcTreeItem& item);
    Toggled ToggleTypeLeaf(SrcTreeItem& item);

    void Unbind(CChannel& channel);
    void BindLeaves(CChannel& channel, SrcTreeItem& node, const std::string& name);
    void BindGroup(CChannel& channel, SrcTreeItem& node, CConningIndicators& group);
    void BindMember(CChannel& channel, const CConningIndicators& member, const CESrc& candidate,
                    int eventType);
    void AttachSource(CChannel& channel, CESrc* source) const;
    IEventTypes* EventTypes() const;

    CConningDisplay* m_display;
    CDispatcher* m_dispatcher;
    CEventGroups* m_groups;
    std::vector<CConningIndicators*> m_indicators;
    SrcItemTree m_tree;
    std::map<const SrcTreeItem*, std::unique_ptr<DATA_GRP_TREE>> m_records;
    CConningIndicators* m_rememberedGroup = nullptr;
};
