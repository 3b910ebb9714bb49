#pragma once

#include <string>
#include <vector>

class CDispatcher;
class CESrc;
struct CSourceAddress;

// The ABB table of a dispatcher: the sub source that holds the ABB channels, the letters and counts of
// the analog and digital channel kinds, and the event sources of both kinds by channel number.
class CAbbTable
{
public:
    explicit CAbbTable(CDispatcher& tree) : m_tree(tree) {}

    void Reset();
    bool HasSources() const { return m_analogCount > 0 || m_digitalCount > 0; }
    // Reads "abb_ana.txt" (type PABB_ANA) or "abb_dig.txt" (PABB_DIG): a first letter, then one
    // channel name a line.
    bool ReadFile(const std::string& path, int main, int sub, int eventType);
    void SetSource(int main, int sub);
    void SetAnalog(char letter, int count);
    void SetDigital(char letter, int count);
    void SetupRanges();
    // Whether the address is one of the table's kinds, whose sources the table finds.
    bool IsTablePath(const CSourceAddress& address) const;
    bool MapAddress(CSourceAddress& address) const;
    CESrc* GetSource(int index, int eventType) const;
    // Takes the source out of the tables, so that none points at it once it is gone.
    void Forget(const CESrc* source);

    int GetSourceMain() const { return m_main; }
    int GetSourceSub() const { return m_sub; }
    char GetAnalogLetter() const { return m_analogLetter; }
    char GetDigitalLetter() const { return m_digitalLetter; }
    int GetAnalogCount() const { return m_analogCount; }
    int GetDigitalCount() const { return m_digitalCount; }

private:
    int TypeNumber(const char* name) const;

    CDispatcher& m_tree;
    int m_analogCount = 0;
    int m_digitalCount = 0;
    char m_analogLetter = '#';
    char m_digitalLetter = '#';
    int m_analogFirst = 0;
    int m_digitalFirst = 0;
    int m_analogLast = -1;
    int m_digitalLast = -1;
    int m_main = 0;
    int m_sub = 0;
    int m_type = 0;
    std::vector<CESrc*> m_digitalTable;
    std::vector<CESrc*> m_analogTable;
};
