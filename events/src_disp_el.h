#pragma once

// Common base of the source-tree nodes and the event-group nodes; dialogs hold selected nodes as
// CDispEl and branch on the kind.
class CDispEl
{
public:
    enum Kind
    {
        KindEvent = 1,
        KindIndex = 2,
        KindSub = 3,
        KindMain = 4,
        KindGroup = 5,
        KindGroupType = 6,
        KindGroupMain = 7,
        KindGroupSub = 8,
        KindGroupIndex = 9,
        KindGroupMember = 10
    };

    CDispEl() = default;
    CDispEl(const CDispEl&) = delete;
    CDispEl& operator=(const CDispEl&) = delete;
    virtual ~CDispEl() = default;

    virtual int GetKind() const = 0;

    // Scratch flag of the tree fillers; cleared by the filler before use.
    bool marked = false;
};
