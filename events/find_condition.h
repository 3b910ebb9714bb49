#pragma once

#include <array>
#include <cstdint>

class CESrc;
class CEvent;

// What the find dialog searches for: an event of one source whose value passes the test of that
// source's value kind. Relations of integers and reals: 0 =, 1 <, 2 >, 3 <=, 4 >=, 5 outside and 6
// strictly inside the two operands. Logic: 0 set, 1 clear, 2 changed since the last value seen.
struct CFindCondition
{
    CESrc* source = nullptr;
    double realA = 0;
    double realB = 0;
    int realRelation = 0;
    std::int32_t intA = 0;
    std::int32_t intB = 0;
    int intRelation = 0;
    int logicRelation = 0;
    std::uint8_t lastLogic = 0;
    // Indexed by the character's byte, 0 to 255.
    std::array<bool, 256> acceptedCharacters{};
};

// Whether the event's value, read as the value kind says, passes the condition; an event without a
// value passes nothing. The "changed" test remembers the value it saw.
bool MatchFindCondition(CFindCondition& condition, const CEvent& event, int valueKind);
