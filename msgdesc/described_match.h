#pragma once

#include "msgdesc/mp_scan.h"

#include <memory>
#include <string>
#include <vector>

class CDispatcher;
class CEvent;
class CEventQueue;
class CMP_Message;

// One match of a sentence against a described message's expression: the captures that took part,
// paired in order with the message's capturing scan items (a repeat's for each of its turns), and
// the index text of the top-level INDEX values joined by "~". Matching is not re-entrant: the
// thread keeps its last match's offsets.
class CDescribedMatch
{
public:
    CDescribedMatch(CMP_Message& message, const char* sentence);
    ~CDescribedMatch();
    CDescribedMatch(const CDescribedMatch&) = delete;
    CDescribedMatch& operator=(const CDescribedMatch&) = delete;

    bool IsMatched() const { return m_captures != nullptr; }
    const CFieldValueList& GetValues() const { return m_values; }
    const std::string& GetIndex() const { return m_index; }
    // The derived events: the fields' in scan order, a repeat's under the index of each turn, then
    // those of the virtual fields, which are evaluated even when no field took part.
    void Emit(CEventQueue& queue, CEvent* parent, CDispatcher* dispatcher);

private:
    const char* Capture(int group) const { return reinterpret_cast<const char*>(m_captures[group]); }
    void Collect();
    void EmitItems(const FieldEmission& emission, const std::vector<std::unique_ptr<CMP_Scan>>& items,
                   const std::string& index);
    void EmitItem(const FieldEmission& emission, CMP_Scan& item, const std::string& index);
    void EmitRepeat(const FieldEmission& emission, const CMP_Scan_Repeat& repeat, const std::string& index);
    std::string TurnIndex(const CMP_Scan_Repeat& repeat) const;

    CMP_Message& m_message;
    unsigned char** m_captures = nullptr;
    // The groups numbered in the match: the highest that took part.
    int m_groups = 0;
    CFieldValueList m_values;
    std::string m_index;
    int m_capture = 0;
    std::size_t m_position = 0;
};
