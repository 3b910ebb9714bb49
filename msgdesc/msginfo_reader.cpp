/*
 * Runs the generated scanner and parser over a description and turns the parser's calls into
 * catalogue objects. Begin calls choose the message, field, repeat or channel to fill, the setters
 * that follow write into it, and End calls hand it over or let go of it. Options common to all
 * fields test m_field for null, while those of certain types go through a cast, so an option that
 * does not suit the field is dropped silently. Message and channel setters dereference their
 * pointer untested and need the matching Begin call first.
 */
#include "msgdesc/msginfo_reader.h"

#include "msgdesc/msginfo_parser.h"
// after the parser, whose value type it names
#include "msgdesc/msginfo_lex.h"

#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "msgdesc/mp_char.h"
#include "msgdesc/mp_float.h"
#include "msgdesc/mp_hex.h"
#include "msgdesc/mp_int.h"
#include "msgdesc/mp_position.h"
#include "msgdesc/mp_string.h"
#include "msgdesc/mp_virtual.h"

#include <cerrno>
#include <cstring>
#include <exception>

namespace {

// Picks the class from the pair of forms in the type code, the first being the form read and the
// second the form produced: FORM_CHAR with FORM_INTEGER makes a CMP_Char_2_Int.
std::unique_ptr<CMP_Field> MakeField(std::uint32_t typeCode)
{
    switch (typeCode) {
    case FieldTypeCode(FORM_CHAR, FORM_CHAR):
        return std::make_unique<CMP_Char_2_Char>();
    case FieldTypeCode(FORM_CHAR, FORM_STRING):
        return std::make_unique<CMP_Char_2_String>();
    case FieldTypeCode(FORM_CHAR, FORM_INTEGER):
        return std::make_unique<CMP_Char_2_Int>();
    case FieldTypeCode(FORM_CHAR, FORM_BOOL):
        return std::make_unique<CMP_Char_2_Bool>();
    case FieldTypeCode(FORM_STRING, FORM_STRING):
        return std::make_unique<CMP_String>();
    case FieldTypeCode(FORM_INTEGER, FORM_INTEGER):
        return std::make_unique<CMP_Int_2_Int>();
    case FieldTypeCode(FORM_INTEGER, FORM_BIT):
        return std::make_unique<CMP_Int_2_Bit_16>();
    case FieldTypeCode(FORM_FLOAT, FORM_FLOAT):
        return std::make_unique<CMP_Float>();
    case FieldTypeCode(FORM_BIT, FORM_BIT):
        return std::make_unique<CMP_Hex_2_Bit>();
    case FieldTypeCode(FORM_BIT, FORM_BIT2):
        return std::make_unique<CMP_Hex_2_Bit2>();
    case FieldTypeCode(FORM_BIT, FORM_BIT4):
        return std::make_unique<CMP_Hex_2_Bit4>();
    case FieldTypeCode(FORM_BIT, FORM_BYTE):
        return std::make_unique<CMP_Hex_2_Byte>();
    case FieldTypeCode(FORM_BIT, FORM_WORD):
        return std::make_unique<CMP_Hex_2_Word>();
    case FieldTypeCode(FORM_BIT, FORM_DWORD):
        return std::make_unique<CMP_Hex_2_Dword>();
    case FieldTypeCode(FORM_LATITUDE, FORM_LATITUDE):
        return std::make_unique<CMP_Lat_2_Lat>();
    case FieldTypeCode(FORM_LONGITUDE, FORM_LONGITUDE):
        return std::make_unique<CMP_Lon_2_Lon>();
    case FieldTypeCode(FORM_TIME, FORM_TIME):
        return std::make_unique<CMP_Time_2_Time>();
    case FieldTypeCode(FORM_COMPUTED, FORM_CONCAT):
        return std::make_unique<CMP_Concat>();
    // Null is a valid result: the setters then do nothing and EndField adds no field, so parsing
    // goes on past the block.
    default:
        return nullptr;
    }
}

std::unique_ptr<CMP_Scan> MakeScan(int kind, const char* fieldName)
{
    switch (kind) {
    case CMP_Scan::kField:
        return std::make_unique<CMP_Scan_Field>(fieldName);
    case CMP_Scan::kIndex:
        return std::make_unique<CMP_Scan_Index>(fieldName);
    case CMP_Scan::kIgnore:
        return std::make_unique<CMP_Scan_Ignore>(fieldName);
    case CMP_Scan::kBitField:
        return std::make_unique<CMP_Scan_BitField>(fieldName);
    case CMP_Scan::kVirtual:
        return std::make_unique<CMP_Scan_Virtual>(fieldName);
    // A kind without a case of its own becomes a separator, and the field name is not used.
    default:
        return std::make_unique<CMP_Scan_Separator>();
    }
}

} // namespace

// Defined here, where CMP_Field is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
CMsgInfoReader::~CMsgInfoReader() = default;

// The error state is not cleared at the start, so after a failed read the reader keeps returning
// false. Use a new reader for each read.
bool CMsgInfoReader::Read(std::FILE* file, std::string_view text)
{
    std::unique_ptr<CFlexInput> input =
        file ? std::make_unique<CFlexInput>(file) : std::make_unique<CFlexInput>(text);
    yyscan_t scanner = nullptr;
    // On failure flex sets errno and leaves no scanner to destroy, hence the early return.
    if (msginfo_lex_init_extra(input.get(), &scanner) != 0) {
        m_readError = std::strerror(errno);
        return false;
    }
    // Starts as a failure, so that an exception, which leaves it unassigned, cannot pass for a
    // finished parse.
    int result = 1;
    // The actions allocate and may throw. Catching here lets the scanner be destroyed below and
    // turns the exception into a failed read.
    try {
        result = msginfo_parse(*this, scanner);
    } catch (const std::exception&) {
        m_syntaxError = true;
    }
    msginfo_lex_destroy(scanner);
    // Checked whatever the parse returned, since a read error makes the whole read fail even when
    // the text up to it parsed.
    if (input->GetError() != 0) {
        m_readError = std::strerror(input->GetError());
    }
    // Neither pointer owns its object: the repeat belongs to the message and the channel comes
    // from the catalogue. A parse that stops inside a block leaves them set, and the repeat would
    // dangle once the message is reset below.
    m_repeat = nullptr;
    m_channel = nullptr;
    // Drops only the message and field still open. Messages that were completed before the error
    // are already in the catalogue and stay there.
    if (result != 0 || m_syntaxError || !m_readError.empty()) {
        m_message.reset();
        m_field.reset();
        return false;
    }
    return true;
}

// The cast of a null m_field is null too, so one test at the caller covers both a skipped field
// and a field of another type. A base class as T matches its derived classes, as CMP_Virtual does
// for CMP_Concat.
template <class T> T* CMsgInfoReader::Field() const
{
    return dynamic_cast<T*>(m_field.get());
}

void CMsgInfoReader::BeginMessage()
{
    m_message = std::make_unique<CMP_Message>();
}

// The move leaves m_message null, so no message setter, AddScan or EndField with a field may
// follow until the next BeginMessage.
void CMsgInfoReader::EndMessage()
{
    m_catalogue.AddMessage(std::move(m_message));
}

void CMsgInfoReader::SetNmeaClass(int nmeaClass)
{
    m_message->SetNmeaClass(nmeaClass);
}

void CMsgInfoReader::SetNmeaId(const char* text)
{
    m_message->SetNmeaId(text);
}

void CMsgInfoReader::SetId(const char* text)
{
    m_message->SetId(text);
}

void CMsgInfoReader::SetSeparator(char c)
{
    m_message->SetSeparator(c);
}

void CMsgInfoReader::SetMessageDescription(const char* text)
{
    m_message->SetDescription(text);
}

void CMsgInfoReader::SetMessageChannel(const char* text)
{
    m_message->SetChannel(text);
}

void CMsgInfoReader::BeginField(std::uint32_t typeCode)
{
    m_field = MakeField(typeCode);
}

// Moving the field out leaves m_field null, so a field option that came between two fields would
// be ignored.
void CMsgInfoReader::EndField()
{
    if (m_field) {
        m_message->AddField(std::move(m_field));
    }
}

void CMsgInfoReader::SetName(const char* text)
{
    if (m_field) {
        m_field->SetName(text);
    }
}

void CMsgInfoReader::SetDescription(const char* text)
{
    if (m_field) {
        m_field->SetDescription(text);
    }
}

void CMsgInfoReader::SetEmptyAction(int action)
{
    if (m_field) {
        m_field->SetEmptyAction(action);
    }
}

void CMsgInfoReader::SetInvalidAction(int action)
{
    if (m_field) {
        m_field->SetInvalidAction(action);
    }
}

// A fixed length is kept as equal bounds: 6 sets both the minimum and the maximum to 6. A later
// SetMinLength or SetMaxLength changes just its own bound.
void CMsgInfoReader::SetLength(int length)
{
    SetMinLength(length);
    SetMaxLength(length);
}

void CMsgInfoReader::SetMinLength(int length)
{
    if (m_field) {
        m_field->SetMinLength(length);
    }
}

void CMsgInfoReader::SetMaxLength(int length)
{
    if (m_field) {
        m_field->SetMaxLength(length);
    }
}

void CMsgInfoReader::SetChannel(const char* text)
{
    if (m_field) {
        m_field->SetChannel(text);
    }
}

void CMsgInfoReader::SetDisplayFormat(const char* text)
{
    if (m_field) {
        m_field->SetDisplayFormat(text);
    }
}

void CMsgInfoReader::SetDisplayLength(int length)
{
    if (m_field) {
        m_field->SetDisplayLength(length);
    }
}

void CMsgInfoReader::SetDisplayUndefined(const char* text)
{
    if (m_field) {
        m_field->SetDisplayUndefined(text);
    }
}

void CMsgInfoReader::SetProcFunc(const char* text)
{
    if (m_field) {
        m_field->SetProcFunc(text);
    }
}

void CMsgInfoReader::BeginState(const char* fieldName)
{
    if (m_field) {
        m_field->SetStateSource(fieldName);
    }
}

void CMsgInfoReader::AddState(char c, int code)
{
    if (m_field) {
        m_field->AddState(c, code);
    }
}

void CMsgInfoReader::SetStateDefault(int code)
{
    if (m_field) {
        m_field->SetStateDefault(code);
    }
}

void CMsgInfoReader::SetDefaultCharacter(char c)
{
    if (auto* field = Field<CMP_Char>()) {
        field->SetDefault(c);
    }
}

void CMsgInfoReader::SetDefaultText(const char* text)
{
    if (auto* field = Field<CMP_String>()) {
        field->SetDefault(text);
    }
}

// An integer default serves integer, hexadecimal and time fields. For a CMP_Float it is dropped,
// as real defaults come through SetDefaultReal.
void CMsgInfoReader::SetDefaultInteger(int value)
{
    if (auto* field = Field<CMP_Int>()) {
        field->SetDefault(value);
    } else if (auto* hex = Field<CMP_Hex>()) {
        hex->SetDefault(value);
    } else if (auto* time = Field<CMP_Time_2_Time>()) {
        time->SetDefault(value);
    }
}

void CMsgInfoReader::SetDefaultReal(double value)
{
    if (auto* field = Field<CMP_Float>()) {
        field->SetDefault(value);
    } else if (auto* position = Field<CMP_Position>()) {
        position->SetDefault(value);
    }
}

// Marks the list as given before any value arrives, so a list without values still differs from no
// list.
void CMsgInfoReader::BeginValues()
{
    if (auto* field = Field<CMP_Char>()) {
        field->SetValuesGiven();
    } else if (auto* text = Field<CMP_String>()) {
        text->SetValuesGiven();
    }
}

void CMsgInfoReader::AddValue(char c)
{
    if (auto* field = Field<CMP_Char>()) {
        field->AddValue(c);
    } else if (auto* text = Field<CMP_String>()) {
        text->AddValue(c);
    }
}

// Must come before the rules and their default. For text and concat fields CTextRules ignores its
// rules until Begin, and Begin puts SELF in force, so a call after SetRulesDefaultText would undo
// that default.
void CMsgInfoReader::BeginRules()
{
    if (auto* field = Field<CMP_Char>()) {
        field->BeginRules();
    } else if (auto* text = Field<CMP_String>()) {
        text->Rules().Begin();
    } else if (auto* concat = Field<CMP_Concat>()) {
        concat->Rules().Begin();
    }
}

void CMsgInfoReader::AddCharRule(char from, char to)
{
    if (auto* field = Field<CMP_Char_2_Char>()) {
        field->AddRule(from, to);
    }
}

void CMsgInfoReader::AddCharTextRule(char from, const char* to)
{
    if (auto* field = Field<CMP_Char_2_String>()) {
        field->AddRule(from, to);
    }
}

// The same integer form serves flag fields, where zero is false and any other number true: a rule
// to 5 gives a flag field true and a CMP_Char_2_Int 5.
void CMsgInfoReader::AddCharIntegerRule(char from, int to)
{
    if (auto* field = Field<CMP_Char_2_Int>()) {
        field->AddRule(from, to);
    } else if (auto* flag = Field<CMP_Char_2_Bool>()) {
        flag->AddRule(from, to != 0);
    }
}

// For both kinds of field the rules are a map, so a second rule for the same text replaces the
// first.
void CMsgInfoReader::AddTextRule(const char* from, const char* to)
{
    if (auto* field = Field<CMP_String>()) {
        field->Rules().Add(from, to);
    } else if (auto* concat = Field<CMP_Concat>()) {
        concat->Rules().Add(from, to);
    }
}

void CMsgInfoReader::SetRulesDefaultCharacter(char c)
{
    if (auto* field = Field<CMP_Char_2_Char>()) {
        field->SetRulesDefault(c);
    }
}

// For text and concat fields this also ends SELF, so an input without a rule gives this text, even
// an empty one.
void CMsgInfoReader::SetRulesDefaultText(const char* text)
{
    if (auto* field = Field<CMP_Char_2_String>()) {
        field->SetRulesDefault(text);
    } else if (auto* string = Field<CMP_String>()) {
        string->Rules().SetDefault(text);
    } else if (auto* concat = Field<CMP_Concat>()) {
        concat->Rules().SetDefault(text);
    }
}

void CMsgInfoReader::SetRulesDefaultInteger(int value)
{
    if (auto* field = Field<CMP_Char_2_Int>()) {
        field->SetRulesDefault(value);
    } else if (auto* flag = Field<CMP_Char_2_Bool>()) {
        flag->SetRulesDefault(value != 0);
    }
}

// In text and concat fields the last default given wins: SELF after a DEFAULT text takes over
// again, though the text stays stored.
void CMsgInfoReader::SetRulesDefaultSelf()
{
    if (auto* field = Field<CMP_Char>()) {
        field->SetRulesDefaultSelf();
    } else if (auto* string = Field<CMP_String>()) {
        string->Rules().SetDefaultSelf();
    } else if (auto* concat = Field<CMP_Concat>()) {
        concat->Rules().SetDefaultSelf();
    }
}

// Integer bounds reach CMP_Int alone; CMP_Float takes its bounds through SetRealMaximum and
// SetRealMinimum.
void CMsgInfoReader::SetMaximum(int value)
{
    if (auto* field = Field<CMP_Int>()) {
        field->SetMaximum(value);
    }
}

void CMsgInfoReader::SetMinimum(int value)
{
    if (auto* field = Field<CMP_Int>()) {
        field->SetMinimum(value);
    }
}

void CMsgInfoReader::SetRealMaximum(double value)
{
    if (auto* field = Field<CMP_Float>()) {
        field->SetMaximum(value);
    }
}

void CMsgInfoReader::SetRealMinimum(double value)
{
    if (auto* field = Field<CMP_Float>()) {
        field->SetMinimum(value);
    }
}

// Only an integer field takes its value kind from the code. Float and hexadecimal fields just note
// that a type was given, and the code itself is not kept.
void CMsgInfoReader::SetDataType(const char* code)
{
    if (auto* field = Field<CMP_Int>()) {
        field->SetValueKind(CEventValueKinds::Find(code));
    } else if (auto* real = Field<CMP_Float>()) {
        real->SetTypeGiven();
    } else if (auto* hex = Field<CMP_Hex>()) {
        hex->SetTypeGiven();
    }
}

void CMsgInfoReader::SetDataUnit(const char* code)
{
    // Looked up once for all three branches; a field of another type drops the result.
    const int unit = CEventUnits::Find(code);
    if (auto* field = Field<CMP_Int>()) {
        field->SetUnit(unit);
    } else if (auto* real = Field<CMP_Float>()) {
        real->SetUnit(unit);
    } else if (auto* hex = Field<CMP_Hex>()) {
        hex->SetUnit(unit);
    }
}

void CMsgInfoReader::SetSigned(bool value)
{
    if (auto* field = Field<CMP_Int>()) {
        field->SetSigned(value);
    }
}

// Names one part of a field that is split into bits or bit pairs. The three classes are tried one
// by one, each through its own Bits(); other fields ignore the name.
void CMsgInfoReader::SetSubName(int index, const char* text)
{
    if (auto* field = Field<CMP_Int_2_Bit_16>()) {
        field->Bits().SetName(index, text);
    } else if (auto* bits = Field<CMP_Hex_2_Bit>()) {
        bits->Bits().SetName(index, text);
    } else if (auto* pairs = Field<CMP_Hex_2_Bit2>()) {
        pairs->Bits().SetName(index, text);
    }
}

void CMsgInfoReader::SetSubDescription(int index, const char* text)
{
    if (auto* field = Field<CMP_Int_2_Bit_16>()) {
        field->Bits().SetDescription(index, text);
    } else if (auto* bits = Field<CMP_Hex_2_Bit>()) {
        bits->Bits().SetDescription(index, text);
    } else if (auto* pairs = Field<CMP_Hex_2_Bit2>()) {
        pairs->Bits().SetDescription(index, text);
    }
}

void CMsgInfoReader::SetDisplayFractals(int digits)
{
    if (auto* field = Field<CMP_Float>()) {
        field->SetDisplayFractals(digits);
    }
}

// The order of the calls is kept in m_sources and matters: CMP_Concat joins the values in binding
// order.
void CMsgInfoReader::AddSource(const char* name)
{
    if (auto* field = Field<CMP_Virtual>()) {
        field->AddSource(name);
    }
}

void CMsgInfoReader::AddScan(int kind, const char* fieldName)
{
    std::unique_ptr<CMP_Scan> item = MakeScan(kind, fieldName);
    // While a repeat is open its items go into it, not into the message, so a missing EndRepeat
    // would pull the items after the repeat into it as well.
    if (m_repeat != nullptr) {
        m_repeat->AddItem(std::move(item));
    } else {
        m_message->AddScan(std::move(item));
    }
}

void CMsgInfoReader::BeginRepeat(int least, int greatest)
{
    auto repeat = std::make_unique<CMP_Scan_Repeat>(least, greatest);
    // The raw pointer is taken before the move, which empties the unique_ptr. The message owns the
    // repeat from here on and the items are filled in place. A repeat begun inside another would
    // join the message's list, not the outer repeat.
    m_repeat = repeat.get();
    m_message->AddScan(std::move(repeat));
}

void CMsgInfoReader::SetIterationsSeparator(char c)
{
    if (m_repeat != nullptr) {
        m_repeat->SetIterationsSeparator(c);
    }
}

// The channel is filled through this pointer while already in the catalogue, so its setters take
// effect at once, even if the read fails later.
void CMsgInfoReader::BeginChannel()
{
    m_channel = m_catalogue.AddChannel();
}

void CMsgInfoReader::SetChannelName(const char* text)
{
    m_channel->SetName(text);
}

void CMsgInfoReader::SetChannelDescription(const char* text)
{
    m_channel->SetDescription(text);
}

void CMsgInfoReader::SetChannelClass(const char* text)
{
    m_channel->SetClassName(text);
}

void CMsgInfoReader::SetTitleMode(int mode)
{
    m_channel->SetTitleMode(mode);
}

void CMsgInfoReader::SetGroupingMode(int mode)
{
    m_channel->SetGroupingMode(mode);
}

// Starts the list afresh, so that the groups which follow replace those the channel had instead of
// adding to them.
void CMsgInfoReader::BeginGroups()
{
    m_channel->ClearGroups();
}

void CMsgInfoReader::AddGroup(const char* name)
{
    m_channel->AddGroup(name);
}

// As with the groups, a second list of views replaces the first.
void CMsgInfoReader::BeginViews()
{
    m_channel->ClearViews();
}

void CMsgInfoReader::AddView(const char* key)
{
    m_channel->AddView(key);
}
