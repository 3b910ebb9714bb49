#pragma once

#include "msgdesc/mp_field.h"
#include "msgdesc/mp_scan.h"

#include <memory>
#include <string>
#include <vector>

class CEvent;
class CEventQueue;
class CDispatcher;
class CPcrePattern;

// The sentence families of a described message: how its expression begins and how its name is
// registered with the NMEA module.
enum NmeaClass : int
{
    NMEA_CLASS_BASE = 1,
    NMEA_CLASS_FULL = 2,
    NMEA_CLASS_PROPRIETARY = 3,
    NMEA_CLASS_EXCLAM = 4
};

// One described sentence layout: how it is recognised, cut into fields and converted. Its fields and
// scan items are its own.
class CMP_Message
{
public:
    CMP_Message();
    ~CMP_Message();
    CMP_Message(const CMP_Message&) = delete;
    CMP_Message& operator=(const CMP_Message&) = delete;

    // Builds the expression from the scan list and compiles it; false, with no expression, when an
    // item names no field of its kind, the scan list is empty or the expression does not compile.
    bool BuildPattern();
    bool HasPattern() const;
    // Matches the event's sentence and emits the derived events of its fields; false when the
    // expression did not match.
    bool Match(CEvent* event, CEventQueue& queue, CDispatcher* dispatcher);
    // Appends the message's dump block.
    bool Print(const std::string& indent, std::string& out) const;

    void SetNmeaClass(int nmeaClass) { m_nmeaClass = nmeaClass; }
    void SetNmeaId(const std::string& text) { m_nmeaId = text; }
    void SetId(const std::string& text) { m_id = text; }
    void SetDescription(const std::string& text) { m_description = text; }
    void SetChannel(const std::string& text) { m_channel = text; }
    void SetSeparator(char c) { m_separator = c; }
    void AddField(std::unique_ptr<CMP_Field> field) { m_fields.push_back(std::move(field)); }
    void AddScan(std::unique_ptr<CMP_Scan> item) { m_scans.push_back(std::move(item)); }
    void SetBaseEventType(int type) { m_baseEventType = type; }
    void SetEventType(int type) { m_eventType = type; }

    int GetNmeaClass() const { return m_nmeaClass; }
    const std::string& GetNmeaId() const { return m_nmeaId; }
    const std::string& GetId() const { return m_id; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetChannel() const { return m_channel; }
    char GetSeparator() const { return m_separator; }
    int GetEventType() const { return m_eventType; }
    const std::vector<std::unique_ptr<CMP_Field>>& GetFields() const { return m_fields; }
    const std::vector<std::unique_ptr<CMP_Scan>>& GetScans() const { return m_scans; }
    // The expression text of the last build.
    const std::string& GetPattern() const { return m_pattern; }
    const std::string& GetCompileError() const;
    // The compiled expression; null without one.
    CPcrePattern* GetExpression() const { return m_compiled.get(); }
    // The VIRTUAL items in the order the build met them, evaluated after every match.
    const std::vector<CMP_Scan_Virtual*>& GetVirtuals() const { return m_virtuals; }

private:
    bool BuildBody(std::string& body);
    bool AppendCapture(CMP_Scan& item, std::string& body) const;
    bool AddVirtual(CMP_Scan& item, const std::vector<std::unique_ptr<CMP_Scan>>* inner);
    bool AppendRepeat(CMP_Scan_Repeat& repeat, std::string& body);

    int m_baseEventType = 0;
    int m_eventType = 0;
    int m_nmeaClass = NMEA_CLASS_BASE;
    std::string m_nmeaId;
    std::string m_id;
    std::string m_description;
    std::string m_channel;
    char m_separator = ',';
    std::vector<std::unique_ptr<CMP_Field>> m_fields;
    std::vector<std::unique_ptr<CMP_Scan>> m_scans;
    std::vector<CMP_Scan_Virtual*> m_virtuals;
    std::string m_pattern;
    std::unique_ptr<CPcrePattern> m_compiled;
};
