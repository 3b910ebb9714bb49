#pragma once

#include "msgdesc/mp_field.h"
#include "platform/scan_speculation.h"

#include <memory>
#include <string>
#include <vector>

class CMP_Virtual;

// One item of a message's SCAN list: how the next part of a recognised sentence is taken. Every item
// keeps the value of its last match, also across sentences and so across minutes.
class CMP_Scan
{
public:
    enum Kind : int
    {
        kSeparator = 0,
        kField = 1,
        kIndex = 2,
        kIgnore = 3,
        kBitField = 4,
        kRepeat = 5,
        kVirtual = 6
    };

    virtual ~CMP_Scan() = default;
    virtual int GetKind() const = 0;
    // Appends the item's dump lines.
    virtual bool Print(const std::string& indent, std::string& out) const = 0;

    // The items that take one capture group of the expression each.
    bool IsCapturing() const { return GetKind() >= kField && GetKind() <= kBitField; }
    const std::string& GetValue() { return m_value.Read(); }
    void SetValue(const char* text) { m_value.Write() = text; }

private:
    CCarried<std::string> m_value;
};

class CMP_Scan_Separator : public CMP_Scan
{
public:
    int GetKind() const override { return kSeparator; }
    bool Print(const std::string& indent, std::string& out) const override;
};

// The next field of the sentence, converted by the field of its name.
class CMP_Scan_Field : public CMP_Scan
{
public:
    explicit CMP_Scan_Field(const std::string& fieldName) : m_fieldName(fieldName) {}

    int GetKind() const override { return kField; }
    bool Print(const std::string& indent, std::string& out) const override;

    // Takes the first field of the name; false when there is none.
    bool Resolve(const std::vector<std::unique_ptr<CMP_Field>>& fields);
    CMP_Field* GetField() const { return m_field; }
    const std::string& GetFieldName() const { return m_fieldName; }
    // Keeps the text as the item's value and lets the field emit its events.
    void Extract(const FieldEmission& emission, const char* text, const std::string& index,
                 std::size_t position);

protected:
    virtual const char* Word() const { return "FIELD("; }

private:
    std::string m_fieldName;
    CMP_Field* m_field = nullptr;
};

// A field whose text becomes part of the index name of the sentence's events.
class CMP_Scan_Index : public CMP_Scan_Field
{
public:
    using CMP_Scan_Field::CMP_Scan_Field;
    int GetKind() const override { return kIndex; }

protected:
    const char* Word() const override { return "INDEX("; }
};

// A field matched and not converted.
class CMP_Scan_Ignore : public CMP_Scan_Field
{
public:
    using CMP_Scan_Field::CMP_Scan_Field;
    int GetKind() const override { return kIgnore; }

protected:
    const char* Word() const override { return "IGNORE("; }
};

class CMP_Scan_BitField : public CMP_Scan_Field
{
public:
    using CMP_Scan_Field::CMP_Scan_Field;
    int GetKind() const override { return kBitField; }

protected:
    const char* Word() const override { return "BIT FIELD("; }
};

// Its items repeated: the greatest count of turns is built into the expression.
class CMP_Scan_Repeat : public CMP_Scan
{
public:
    CMP_Scan_Repeat(int least, int greatest) : m_least(least), m_greatest(greatest) {}

    int GetKind() const override { return kRepeat; }
    bool Print(const std::string& indent, std::string& out) const override;

    void AddItem(std::unique_ptr<CMP_Scan> item) { m_items.push_back(std::move(item)); }
    void SetIterationsSeparator(char c)
    {
        m_separator = c;
        m_separatorGiven = true;
    }
    const std::vector<std::unique_ptr<CMP_Scan>>& GetItems() const { return m_items; }
    int GetGreatest() const { return m_greatest; }
    bool HasIterationsSeparator() const { return m_separatorGiven; }
    char GetIterationsSeparator() const { return m_separator; }

private:
    int m_least = 0;
    int m_greatest = 0;
    std::vector<std::unique_ptr<CMP_Scan>> m_items;
    bool m_separatorGiven = false;
    char m_separator = 0;
};

// The named CONCAT field, computed from the values of its source items after the sentence's fields.
class CMP_Scan_Virtual : public CMP_Scan
{
public:
    explicit CMP_Scan_Virtual(const std::string& fieldName) : m_fieldName(fieldName) {}

    int GetKind() const override { return kVirtual; }
    bool Print(const std::string& indent, std::string& out) const override;

    // Takes the first virtual field of the name; false when there is none.
    bool Resolve(const std::vector<std::unique_ptr<CMP_Field>>& fields);
    // For each source name of the field, the first resolved capturing item of that field in the inner
    // list (when given), else in the top-level list.
    void BindSources(const std::vector<std::unique_ptr<CMP_Scan>>& scans,
                     const std::vector<std::unique_ptr<CMP_Scan>>* inner);
    void Extract(const FieldEmission& emission, const std::string& index);
    const std::vector<CMP_Scan_Field*>& GetSources() const { return m_sources; }

private:
    std::string m_fieldName;
    CMP_Virtual* m_field = nullptr;
    std::vector<CMP_Scan_Field*> m_sources;
};
