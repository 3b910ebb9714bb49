#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDispatcher;
class CEvent;
class CEventQueue;
class CMP_Field;
class CMP_Scan;

// One captured substring of a match: the capturing scan item, its field and the text.
struct CFieldValueInfo
{
    CMP_Scan* item = nullptr;
    CMP_Field* field = nullptr;
    const char* text = "";
};

// The captured substrings of one match, in capture order.
using CFieldValueList = std::vector<CFieldValueInfo>;

// The position of a field's own entry in the value list, or none.
constexpr std::size_t kNoPosition = SIZE_MAX;

// Where the fields of one matched sentence put their derived events.
struct FieldEmission
{
    CEventQueue& queue;
    CEvent* parent;
    // Numbers the index names at once; without one the decode loop does it when it takes the event.
    CDispatcher* dispatcher;
    const CFieldValueList& values;
};

// Codes of the source and target forms of a field, as its type code holds them.
enum FieldForm : std::uint32_t
{
    FORM_CHAR = 1,
    FORM_STRING = 2,
    FORM_INTEGER = 3,
    FORM_BOOL = 4,
    FORM_FLOAT = 5,
    FORM_BIT = 6, // HEX as a source
    FORM_BIT2 = 7,
    FORM_BIT4 = 8,
    FORM_BYTE = 9,
    FORM_WORD = 10,
    FORM_DWORD = 11,
    FORM_LATITUDE = 12,
    FORM_LONGITUDE = 13,
    FORM_TIME = 14,
    FORM_CONCAT = 15,
    FORM_COMPUTED = 0xFFFF
};

constexpr std::uint32_t FieldTypeCode(std::uint32_t source, std::uint32_t target)
{
    return source << 16 | target;
}

// What to do with an empty or invalid field text; the codes of the description files.
enum FieldAction : int
{
    ACTION_SKIP = 0,
    ACTION_DEFAULT = 1,
    ACTION_ERROR = 2
};

// A described field: how its text is recognised in a sentence and converted into derived events of
// its own event type. The reader fills the options; the pattern builder, the matcher and the type
// registration read them.
class CMP_Field
{
public:
    virtual ~CMP_Field() = default;

    // Appends the field's regular-expression fragment; false when it has none.
    virtual bool AppendPattern(std::string& pattern) const = 0;
    // Source form in the high 16 bits, target form in the low 16 bits.
    virtual std::uint32_t GetTypeCode() const = 0;
    virtual int GetValueKind() const = 0;
    virtual int GetUnitIndex() const = 0;
    virtual int GetDisplayFractals() const = 0;
    // Converts one captured text and emits its derived events; false when the field makes none this way.
    virtual bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                           std::size_t position) const = 0;
    // True when the field's bits have names of their own.
    virtual bool HasSubFields() const { return false; }
    virtual std::string GetSubName(int index) const;
    virtual std::string GetSubDescription(int index) const;
    virtual bool IsVirtual() const { return false; }

    // Appends the field's dump block.
    bool Print(const std::string& indent, std::string& out) const;
    // Appends "{min,max}" of the length bounds, 0 standing for none.
    void AppendLengthQuantifier(std::string& pattern) const;
    // A derived event of the field's type under the index name, queued at once, with the state code
    // taken from the value list from `position` on.
    CEvent* MakeFieldEvent(const FieldEmission& emission, const std::string& indexName,
                           std::size_t position) const;

    void SetName(const std::string& text) { m_name = text; }
    void SetDescription(const std::string& text) { m_description = text; }
    void SetChannel(const std::string& text) { m_channel = text; }
    void SetDisplayFormat(const std::string& text) { m_displayFormat = text; }
    void SetDisplayUndefined(const std::string& text) { m_displayUndefined = text; }
    void SetDisplayLength(int length) { m_displayLength = length; }
    void SetEmptyAction(int action) { m_emptyAction = action; }
    void SetInvalidAction(int action) { m_invalidAction = action; }
    void SetMinLength(int length) { m_minLength = length; }
    void SetMaxLength(int length) { m_maxLength = length; }
    void SetStateSource(const std::string& name) { m_stateSource = name; }
    void AddState(char c, int code) { m_states[static_cast<unsigned char>(c)] = code; }
    void SetStateDefault(int code) { m_stateDefault = code; }
    void SetProcFunc(const std::string& name) { m_procFunc = name; }
    void SetEventType(int eventType) { m_eventType = eventType; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetChannel() const { return m_channel; }
    const std::string& GetDisplayFormat() const { return m_displayFormat; }
    const std::string& GetDisplayUndefined() const { return m_displayUndefined; }
    int GetDisplayLength() const { return m_displayLength; }
    int GetEmptyAction() const { return m_emptyAction; }
    const std::string& GetProcFunc() const { return m_procFunc; }
    int GetEventType() const { return m_eventType; }

protected:
    // The kind's own dump lines.
    virtual void PrintOwn(const std::string& indent, std::string& out) const = 0;
    // The kind's DEFAULT line belongs in the dump.
    bool IsDefaultUsed() const
    {
        return m_emptyAction == ACTION_DEFAULT || m_invalidAction == ACTION_DEFAULT;
    }

    std::string m_name;

private:
    void PrintCommon(const std::string& indent, std::string& out) const;
    int StateCode(const CFieldValueList& values, std::size_t position) const;

    int m_eventType = 0;
    std::string m_description;
    std::string m_channel;
    std::string m_displayFormat;
    std::string m_displayUndefined;
    int m_displayLength = -1;
    int m_emptyAction = ACTION_SKIP;
    int m_invalidAction = ACTION_SKIP;
    int m_minLength = 0;
    int m_maxLength = 0;
    std::map<unsigned char, int> m_states;
    // An unlisted character's code when the table has no DEFAULT entry.
    int m_stateDefault = 0;
    std::string m_stateSource;
    std::string m_procFunc;
};

// Sets the event's value as the value kind says: an integer, a real, a flag, a character, its
// decimal text, or a time of that many milliseconds.
void SetValueOfKind(CEvent& event, int valueKind, std::int32_t value);

// "%s~%d" of the index text and a number, or the number alone for an empty index when `bare`.
std::string SubIndexName(const std::string& index, int number, bool bare);

// Appends the VALUES line of the characters.
void PrintValues(const std::string& indent, const std::string& values, std::string& out);
