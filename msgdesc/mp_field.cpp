/*
 * Holds what the kinds of field have in common: the dump block, the length part of the pattern and
 * the making of derived events. Print writes the header and the shared options, then leaves the
 * rest to the kind's PrintOwn. During a match a kind's EmitValue calls MakeFieldEvent, which
 * queues and names an event and finds its state code among the captured values; the kind then sets
 * the value. The free functions at the end help the kinds with values, sub-index names and VALUES
 * lines.
 */
#include "msgdesc/mp_field.h"

#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "msgdesc/mp_text.h"

namespace {

// Indexed by the FieldAction codes, so the order here has to follow that enum.
const char* const kActionWords[] = {"SKIP", "DEFAULT", "ERROR"};

const char* ActionWord(int action)
{
    // The setters accept any int, so the range is checked before indexing; a code such as 7 prints
    // as SKIP.
    return action >= ACTION_SKIP && action <= ACTION_ERROR ? kActionWords[action] : "SKIP";
}

const char* HeaderText(std::uint32_t typeCode)
{
    // The labels work because FieldTypeCode is constexpr: CHAR to STRING is 1 << 16 | 2, or
    // 0x10002. A new pair of forms needs a label here, or its block is headed CONCAT.
    switch (typeCode) {
    case FieldTypeCode(FORM_CHAR, FORM_CHAR):
        return "CHAR -> CHAR";
    case FieldTypeCode(FORM_CHAR, FORM_STRING):
        return "CHAR -> STRING";
    case FieldTypeCode(FORM_CHAR, FORM_INTEGER):
        return "CHAR -> INTEGER";
    case FieldTypeCode(FORM_CHAR, FORM_BOOL):
        return "CHAR -> BOOL";
    case FieldTypeCode(FORM_STRING, FORM_STRING):
        return "STRING -> STRING";
    case FieldTypeCode(FORM_INTEGER, FORM_INTEGER):
        return "INTEGER -> INTEGER";
    case FieldTypeCode(FORM_INTEGER, FORM_BIT):
        return "INTEGER -> BIT";
    case FieldTypeCode(FORM_FLOAT, FORM_FLOAT):
        return "FLOAT -> FLOAT";
    case FieldTypeCode(FORM_BIT, FORM_BIT):
        // FORM_BIT reads as HEX on the source side and as BIT on the target side, hence two words
        // for one code.
        return "HEX -> BIT";
    case FieldTypeCode(FORM_BIT, FORM_BIT2):
        return "HEX -> BIT2";
    case FieldTypeCode(FORM_BIT, FORM_BIT4):
        return "HEX -> BIT4";
    case FieldTypeCode(FORM_BIT, FORM_BYTE):
        return "HEX -> BYTE";
    case FieldTypeCode(FORM_BIT, FORM_WORD):
        return "HEX -> WORD";
    case FieldTypeCode(FORM_BIT, FORM_DWORD):
        return "HEX -> DWORD";
    case FieldTypeCode(FORM_LATITUDE, FORM_LATITUDE):
        return "LATITUDE -> LATITUDE";
    case FieldTypeCode(FORM_LONGITUDE, FORM_LONGITUDE):
        return "LONGITUDE -> LONGITUDE";
    case FieldTypeCode(FORM_TIME, FORM_TIME):
        return "TIME -> TIME";
    default:
        return "CONCAT";
    }
}

} // namespace

std::string CMP_Field::GetSubName(int) const
{
    return {};
}

std::string CMP_Field::GetSubDescription(int) const
{
    return {};
}

bool CMP_Field::Print(const std::string& indent, std::string& out) const
{
    out += indent + HeaderText(GetTypeCode()) + " { \n";
    PrintCommon(indent + "   ", out);
    PrintOwn(indent + "   ", out);
    out += indent + "}\n";
    return true;
}

void CMP_Field::PrintCommon(const std::string& indent, std::string& out) const
{
    out += indent + "NAME = " + QuotedText(m_name) + "\n";
    out += indent + "DESCRIPTION = " + QuotedText(m_description) + "\n";
    if (!m_channel.empty()) {
        out += indent + "CHANNEL = " + QuotedText(m_channel) + "\n";
    }
    out += indent + "EMPTY -> " + ActionWord(m_emptyAction) + "\n";
    out += indent + "INVALID -> " + ActionWord(m_invalidAction) + "\n";
    // A bound of 0 means none. Bounds 4 and 4 give one LENGTH line, 2 and 0 give MIN LENGTH alone,
    // and 0 and 0 give no line.
    if (m_minLength != 0 && m_minLength == m_maxLength) {
        out += indent + "LENGTH = " + std::to_string(m_minLength) + "\n";
    } else {
        if (m_minLength != 0) {
            out += indent + "MIN LENGTH = " + std::to_string(m_minLength) + "\n";
        }
        if (m_maxLength != 0) {
            out += indent + "MAX LENGTH = " + std::to_string(m_maxLength) + "\n";
        }
    }
    if (!m_stateSource.empty()) {
        out += indent + "STATE (" + QuotedText(m_stateSource) + ") = {\n";
        for (const auto& [c, code] : m_states) {
            // Every entry can end with a comma because the DEFAULT line always follows.
            out += indent + "   " + CharacterForm(char(c)) + " -> " + std::to_string(code) + ",\n";
        }
        out += indent + "   DEFAULT -> " + std::to_string(m_stateDefault) + "\n";
        out += indent + "}\n";
    }
    if (!m_displayFormat.empty()) {
        out += indent + "DISPLAY FORMAT = " + QuotedText(m_displayFormat) + "\n";
    }
    // The initial -1 stands for not given, so a length of 0 is still printed.
    if (m_displayLength >= 0) {
        out += indent + "DISPLAY LENGTH = " + std::to_string(m_displayLength) + "\n";
    }
    if (!m_displayUndefined.empty()) {
        out += indent + "DISPLAY UNDEF = " + QuotedText(m_displayUndefined) + "\n";
    }
}

// A missing minimum becomes 0 and a missing maximum 255: a minimum of 2 alone gives {2,255}, a
// maximum of 5 alone {0,5}. Without a minimum the fragment before it may match nothing, so the
// captured text can be empty.
void CMP_Field::AppendLengthQuantifier(std::string& pattern) const
{
    if (m_minLength != 0 && m_maxLength != 0) {
        AppendFormat(pattern, "{%d,%d}", m_minLength, m_maxLength);
    } else if (m_minLength != 0) {
        AppendFormat(pattern, "{%d,255}", m_minLength);
    } else if (m_maxLength != 0) {
        AppendFormat(pattern, "{0,%d}", m_maxLength);
    } else {
        pattern += "{0,255}";
    }
}

CEvent* CMP_Field::MakeFieldEvent(const FieldEmission& emission, const std::string& indexName,
                                  std::size_t position) const
{
    // It reads the sentence through its parent and takes its own copy should it outlive it.
    CEvent* event = CEvent::CEventFromParent(emission.parent, false);
    // The event is queued before its type, name and value are filled in, so the caller has to set
    // the value through the returned pointer before the queue is worked on.
    emission.queue.Add(event);
    event->address.eventType = m_eventType;
    event->indexName = indexName;
    if (emission.dispatcher != nullptr) {
        // The resolver is handed nothing but the event, so the event type and index name must be
        // set before this call.
        emission.dispatcher->ResolveIndexName(event);
    }
    event->SetExtra(StateCode(emission.values, position));
    return event;
}

int CMP_Field::StateCode(const CFieldValueList& values, std::size_t position) const
{
    if (m_stateSource.empty()) {
        return 0;
    }
    // The first entry with the source's name at or after the position wins; earlier ones are
    // ignored. With kNoPosition the loop does not run at all.
    for (std::size_t i = position; i < values.size(); ++i) {
        if (values[i].field != nullptr && values[i].field->GetName() == m_stateSource) {
            // Only the first character counts. An empty text is looked up as byte 0, which gives
            // the table's default unless that byte is listed.
            const auto it = m_states.find(static_cast<unsigned char>(values[i].text[0]));
            return it == m_states.end() ? m_stateDefault : it->second;
        }
    }
    // A source that was not captured from the position on gives 2, not the table's default, which
    // is for characters that were found but not listed.
    return 2;
}

void SetValueOfKind(CEvent& event, int valueKind, std::int32_t value)
{
    switch (valueKind) {
    case VALUE_DBL:
        event.SetValueDouble(value);
        break;
    case VALUE_LOG:
        // Any nonzero number becomes 1, so 4 is stored as 1.
        event.SetValueUChar(value != 0 ? 1 : 0);
        break;
    case VALUE_CHR:
        // Keeps the low 8 bits only: 300 becomes 44.
        event.SetValueChar(static_cast<std::int8_t>(value));
        break;
    case VALUE_STR:
        event.SetValueString(std::to_string(value).c_str());
        break;
    case VALUE_TIM:
        event.SetValueTime(CTimeValue::FromMilliseconds(std::int64_t(value)));
        break;
    default:
        // Takes integers and every kind without a case above. A negative number keeps its 32-bit
        // pattern, so -1 is stored as 0xFFFFFFFF.
        event.SetValuePointer(static_cast<std::uint32_t>(value));
        break;
    }
}

std::string SubIndexName(const std::string& index, int number, bool bare)
{
    // Index "12" and number 5 give "12~5" either way; an empty index gives "5" when bare and "~5"
    // otherwise.
    return bare && index.empty() ? std::to_string(number) : index + "~" + std::to_string(number);
}

void PrintValues(const std::string& indent, const std::string& values, std::string& out)
{
    out += indent + "VALUES = { ";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i == 0 ? "" : ", ") + CharacterForm(values[i]);
    }
    out += " }\n";
}
