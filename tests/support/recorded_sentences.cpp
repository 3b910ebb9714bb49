/*
 * Gathers what tests compare: sentences read straight from the log files, and the addresses and
 * labels of event sources held by a root. The log reader needs no root. The other two functions go
 * through the root's dispatcher and type registry without checking either for null, so both must
 * exist before the call.
 */
#include "support/recorded_sentences.h"

#include "core/event_types.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "support/test_root.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

std::vector<std::vector<std::string>> RecordedSentences(const fs::path& tree,
                                                        const std::set<std::string>& names)
{
    std::vector<std::vector<std::string>> sentences;
    // Directory entries come in no specified order, so sentences keep their line order within one
    // log but need not follow time across logs.
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (entry.path().filename() != "vdrevent.log") {
            continue;
        }
        CTextFileLines reader;
        EXPECT_TRUE(reader.Load(entry.path().string()));
        std::string_view line;
        while (reader.NextLine(line)) {
            std::vector<std::string> fields;
            std::string field;
            // The push after the loop adds what the call that returned false left in `field`, so
            // even an empty line yields one field.
            for (int position = -1; NextCommaToken(std::string(line), field, position);) {
                fields.push_back(field);
            }
            fields.push_back(field);
            // The size test comes first because fields[4] is the fifth field; shorter lines are
            // passed over.
            if (fields.size() > 4 && fields[0] == "13" && names.count(fields[4]) != 0) {
                sentences.push_back(fields);
            }
        }
    }
    return sentences;
}

SOURCES SourcesOf(TestRoot& root, const std::set<std::string>& types)
{
    SOURCES sources;
    for (const auto& main : root->GetDispatcher()->Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    const char* name = root->GetEventTypes()->GetName(source->GetEventType());
                    // GetName's result is tested first because a std::string key cannot be made
                    // from a null pointer.
                    if (name && types.count(name) != 0) {
                        sources.AddTail(source->GetAddress());
                    }
                }
            }
        }
    }
    return sources;
}

std::string SourceLabel(TestRoot& root, const CSourceAddress& address)
{
    CESrc* source = root->GetDispatcher()->FindEventSource(address);
    const CEventTypeRecord* record = root->GetEventTypes()->GetRecord(address.eventType);
    std::string text;
    // An unknown source, an unknown type or a type without the callback leaves the label empty.
    if (source && record && record->subName) {
        record->subName(text, source);
    }
    return text;
}
