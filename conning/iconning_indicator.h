#pragma once

#include "core/source_address.h"

#include <string>
#include <vector>

class IndEventList;

// The kind bits of the composite display's indicators. A kind is always compared for equality,
// never masked.
enum ConningKind : int
{
    kKindBase = 1,
    kKindDigital = 2,
    kKindBar = 4,
    kKindTrackBar = 8,
    kKindRotate = 16,
    kKindArcScale = 32,
    kKindArcBar = 64,
    kKindGraph = 128,
    kKindGroup = 256,
    kKindPicture = 512,
    kKindText = 1024
};

// The three member lists of a group, named after the blocks of its layout text.
enum class GroupSection
{
    Indicator,
    And,
    Or
};

// An indicator of a composite display as the engine sees it: the conning channel binds it, the
// property records of other indicators point at it (name, unit and owner labels). The display's
// indicators implement it.
class IConningIndicator
{
public:
    virtual int GetKind() const = 0;
    virtual const std::string& GetName() const = 0;
    // All zero: unbound. An event reaches the indicator when its source address equals this in all four
    // words.
    virtual const CSourceAddress& GetEventRef() const = 0;
    virtual void SetEventRef(const CSourceAddress& reference) = 0;
    virtual const IndEventList& GetEvents() const = 0;
    // What a text label shows; other kinds ignore it.
    virtual void SetText(const std::string& text) = 0;
    // A group's GROUP MODE as its layout gives it (0 off, 1 on); 0 for other kinds.
    virtual int GetGroupMode() const = 0;
    // A group's members of one section, in reading order; none for other kinds.
    virtual std::vector<IConningIndicator*> GetSection(GroupSection section) const = 0;

protected:
    ~IConningIndicator() = default;
};
