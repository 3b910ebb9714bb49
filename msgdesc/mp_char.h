/*
 * Describes fields whose captured text is a single character and which map that character to
 * another character, a string, an integer or a flag. The base class keeps what the four kinds
 * share: the default, the VALUES characters and the mark that a rules table was given. Each
 * derived class adds a map of its own target type and a value for the table's DEFAULT entry. A
 * reader calls the setters first; matching and dumping then use the filled object through const
 * methods.
 */
#pragma once

#include "msgdesc/mp_field.h"

#include <map>
#include <string>

// A field of one character. VALUES lists the characters it may hold.
class CMP_Char : public CMP_Field
{
public:
    bool AppendPattern(std::string& pattern) const override;
    int GetUnitIndex() const override { return 0; }
    int GetDisplayFractals() const override { return 0; }

    void SetDefault(char c) { m_default = c; }
    // A mark of its own, because an empty m_values cannot tell a VALUES list without characters
    // from no list at all.
    void SetValuesGiven() { m_valuesGiven = true; }
    // Keeps the order of the calls and does not look for duplicates, so a character added twice is
    // stored twice.
    void AddValue(char c) { m_values += c; }
    // RULES: the table is given, and what is in force before any DEFAULT entry.
    virtual void BeginRules() { m_rulesGiven = true; }
    // Does nothing for kinds whose target is not text: the integer and flag kinds inherit it, so
    // their fallback stays 0 or false until SetRulesDefault is called.
    virtual void SetRulesDefaultSelf() {}

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;
    // The lines of the RULES table and its DEFAULT line.
    virtual void PrintRules(const std::string& indent, std::string& out) const = 0;

    // Set by BeginRules even when no AddRule follows, so a table without entries still counts as
    // given.
    bool m_rulesGiven = false;

private:
    char m_default = ' ';
    bool m_valuesGiven = false;
    std::string m_values;
};

class CMP_Char_2_Char : public CMP_Char
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_CHAR, FORM_CHAR); }
    int GetValueKind() const override;
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;
    void SetRulesDefaultSelf() override { m_self = true; }

    // A second rule for the same character replaces the first. The cast gives bytes above 0x7F a
    // key of 128 to 255 even where char is signed: 0xE4 is stored under 228, not -28.
    void AddRule(char from, char to) { m_rules[static_cast<unsigned char>(from)] = to; }
    void SetRulesDefault(char c) { m_rulesDefault = c; }

protected:
    void PrintRules(const std::string& indent, std::string& out) const override;

private:
    // Ordered by unsigned byte value, so walking the map yields the rules in character order, not
    // in the order they were added.
    std::map<unsigned char, char> m_rules;
    bool m_self = false;
    char m_rulesDefault = ' ';
};

class CMP_Char_2_String : public CMP_Char
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_CHAR, FORM_STRING); }
    int GetValueKind() const override;
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;
    void SetRulesDefaultSelf() override { m_self = true; }

    void AddRule(char from, const std::string& to) { m_rules[static_cast<unsigned char>(from)] = to; }
    void SetRulesDefault(const std::string& text) { m_rulesDefault = text; }

protected:
    void PrintRules(const std::string& indent, std::string& out) const override;

private:
    std::map<unsigned char, std::string> m_rules;
    // Independent of m_rulesDefault: neither setter clears what the other one stored.
    bool m_self = false;
    std::string m_rulesDefault;
};

class CMP_Char_2_Int : public CMP_Char
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_CHAR, FORM_INTEGER); }
    int GetValueKind() const override;
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

    void AddRule(char from, int to) { m_rules[static_cast<unsigned char>(from)] = to; }
    void SetRulesDefault(int value) { m_rulesDefault = value; }

protected:
    void PrintRules(const std::string& indent, std::string& out) const override;

private:
    std::map<unsigned char, int> m_rules;
    int m_rulesDefault = 0;
};

class CMP_Char_2_Bool : public CMP_Char
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_CHAR, FORM_BOOL); }
    int GetValueKind() const override;
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

    void AddRule(char from, bool to) { m_rules[static_cast<unsigned char>(from)] = to; }
    void SetRulesDefault(bool value) { m_rulesDefault = value; }

protected:
    void PrintRules(const std::string& indent, std::string& out) const override;

private:
    std::map<unsigned char, bool> m_rules;
    bool m_rulesDefault = false;
};
