#pragma once

#include <cstdint>
#include <string>

class CExtraPsaebar;

// One read of "psaebar-config.txt": its alarm texts are appended to the records of a VDB's extra data
// "PSAEBAR", in file order. A syntax error or a file that cannot be read to its end shows the message
// box "PSAEBAR configuration parser failed" and ends the read; the alarms read before it stay.
class CPsaebarConfigReader
{
public:
    explicit CPsaebarConfigReader(CExtraPsaebar& target) : m_target(target) {}

    // True when the file does not exist or cannot be opened, as there is nothing to read, and when it
    // parsed without error.
    bool Read(const std::string& path);

    // The parser's actions.
    void BeginAddress(std::int32_t address) { m_address = address; }
    void EndAddress() { m_address = -1; }
    void AddAlarm(std::int32_t alarm, const char* text);
    void SyntaxError(int line);
    int GetErrorLine() const { return m_errorLine; }

private:
    CExtraPsaebar& m_target;
    std::int32_t m_address = -1; // outside an address block
    int m_errorLine = 0;
};

// Reads the file into the alarm texts with a reader of its own.
bool ReadPsaebarConfig(const std::string& path, CExtraPsaebar& target);
