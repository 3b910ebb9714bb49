#pragma once

#include "msgdesc/mp_struct.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

class CMP_Field;
class CMP_Scan_Repeat;
class CMP_ChannelInfo;

// One read of a message-description file into the catalogue. The generated parser's actions build
// the objects through it: it holds the message, field, repeat and channel description being filled.
// A message joins the catalogue at its closing brace, a field its message at its own; what a failed
// read was building is dropped with the reader, while channel descriptions join at their opening
// brace and stay.
class CMsgInfoReader
{
public:
    explicit CMsgInfoReader(CMP_Struct& catalogue) : m_catalogue(catalogue) {}
    ~CMsgInfoReader();
    CMsgInfoReader(const CMsgInfoReader&) = delete;
    CMsgInfoReader& operator=(const CMsgInfoReader&) = delete;

    // Parses the whole file, or the text when there is no file. False after a syntax error, a token
    // too long for the scanner, a parser stack past its limit or a failed read.
    bool Read(std::FILE* file, std::string_view text = {});
    // The system's cause of a failed read; empty after a syntax error.
    const std::string& GetReadError() const { return m_readError; }

    void SyntaxError() { m_syntaxError = true; }
    void Require(RequiredKind kind, const char* name) { m_catalogue.AddRequired(kind, name); }

    void BeginMessage();
    void EndMessage();
    void SetNmeaClass(int nmeaClass);
    void SetNmeaId(const char* text);
    void SetId(const char* text);
    void SetSeparator(char c);
    void SetMessageDescription(const char* text);
    void SetMessageChannel(const char* text);

    // The field of the header's type code; 0 makes none (MATH), whose options are read and dropped.
    void BeginField(std::uint32_t typeCode);
    void EndField();
    void SetName(const char* text);
    void SetDescription(const char* text);
    void SetEmptyAction(int action);
    void SetInvalidAction(int action);
    void SetLength(int length);
    void SetMinLength(int length);
    void SetMaxLength(int length);
    void SetChannel(const char* text);
    void SetDisplayFormat(const char* text);
    void SetDisplayLength(int length);
    void SetDisplayUndefined(const char* text);
    void SetProcFunc(const char* text);
    void BeginState(const char* fieldName);
    void AddState(char c, int code);
    void SetStateDefault(int code);

    void SetDefaultCharacter(char c);
    void SetDefaultText(const char* text);
    void SetDefaultInteger(int value);
    void SetDefaultReal(double value);
    void BeginValues();
    void AddValue(char c);
    void BeginRules();
    void AddCharRule(char from, char to);
    void AddCharTextRule(char from, const char* to);
    void AddCharIntegerRule(char from, int to);
    void AddTextRule(const char* from, const char* to);
    void SetRulesDefaultCharacter(char c);
    void SetRulesDefaultText(const char* text);
    void SetRulesDefaultInteger(int value);
    void SetRulesDefaultSelf();
    void SetMaximum(int value);
    void SetMinimum(int value);
    void SetRealMaximum(double value);
    void SetRealMinimum(double value);
    void SetDataType(const char* code);
    void SetDataUnit(const char* code);
    void SetSigned(bool value);
    void SetSubName(int index, const char* text);
    void SetSubDescription(int index, const char* text);
    void SetDisplayFractals(int digits);
    void AddSource(const char* name);

    // An item of kind CMP_Scan::Kind, into the repeat being read or the message's list.
    void AddScan(int kind, const char* fieldName);
    void BeginRepeat(int least, int greatest);
    void EndRepeat() { m_repeat = nullptr; }
    void SetIterationsSeparator(char c);

    void BeginChannel();
    void EndChannel() { m_channel = nullptr; }
    void SetChannelName(const char* text);
    void SetChannelDescription(const char* text);
    void SetChannelClass(const char* text);
    void SetTitleMode(int mode);
    void SetGroupingMode(int mode);
    void BeginGroups();
    void AddGroup(const char* name);
    void BeginViews();
    void AddView(const char* key);

private:
    template <class T> T* Field() const;

    CMP_Struct& m_catalogue;
    std::unique_ptr<CMP_Message> m_message;
    std::unique_ptr<CMP_Field> m_field;
    CMP_Scan_Repeat* m_repeat = nullptr;
    CMP_ChannelInfo* m_channel = nullptr;
    bool m_syntaxError = false;
    std::string m_readError;
};
