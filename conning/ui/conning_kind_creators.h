#pragma once

#include "conning/indicator_properties.h"

#include <functional>
#include <memory>

class CConningDisplay;
class CConningIndicators;

// Makes the indicator of one layout block for a display: the kind's object, created with the
// block's name, rectangle, bindings and record (CConningIndicators' constructor and the kind's own
// creation), or null when it cannot be made (the layout reader then reports it and goes on). A group's
// block has no record; its creator makes a kind whose GetGroupMembers is not null.
using ConningKindCreator =
    std::function<std::unique_ptr<CConningIndicators>(CConningDisplay& display, const ConningBlock& block)>;

// The table of kind creators, by kind bit (ConningKind). Each indicator kind registers its creator once
// from its register function, which RegisterConningWindows calls; a kind without a creator cannot be
// made. An empty creator removes the kind's entry. User-interface thread only.
void SetConningKindCreator(int kind, ConningKindCreator creator);
// The kind's creator; empty when none is registered.
ConningKindCreator GetConningKindCreator(int kind);

// The creator of a kind made by its constructor and then its Create with the block's record; it makes
// nothing when the block holds another kind's record or Create fails.
template <class Kind, class Record> ConningKindCreator KindCreator()
{
    return [](CConningDisplay& display, const ConningBlock& block) -> std::unique_ptr<CConningIndicators> {
        const auto* record = std::get_if<Record>(&block.record);
        if (!record) {
            return nullptr;
        }
        auto indicator = std::make_unique<Kind>(display, block.head);
        if (!indicator->Create(*record)) {
            return nullptr;
        }
        return indicator;
    };
}
