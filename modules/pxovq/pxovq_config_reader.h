#pragma once

#include "modules/pxovq/pxovq_object.h"

#include <cstdint>
#include <string>

class CDispatcher;

// One read of "pxovqconfig.txt": every completed address block of a known object type files its object
// in the dispatcher's PXOVQ table, below the PXOVQ source pair. A setting that a block leaves out keeps
// the value the previous block of the same read gave it; a read starts with every value zero or empty.
// A syntax error or a file that cannot be read to its end shows the message box "PXOVQ configuration
// parser failed" and ends the read; the objects completed before it stay.
class CPxovqConfigReader
{
public:
    explicit CPxovqConfigReader(CDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    // True when the file cannot be opened, as there is nothing to read, and when it parsed without
    // error.
    bool Read(const std::string& path);

    // The parser's actions.
    void BeginCentral() { m_object.address.central = 1; }
    void BeginLoop(std::int32_t loop) { m_object.address.loop = loop; }
    void BeginObject(std::int32_t section, std::int32_t address);
    PXOVQ_OBJECT& Object() { return m_object; }
    // Files the object; an object type other than 15 (door), 512 (cmobject) and 2 (sprinkler) files
    // nothing.
    void EndObject();
    void SyntaxError(int line);
    int GetErrorLine() const { return m_errorLine; }

private:
    CDispatcher& m_dispatcher;
    PXOVQ_OBJECT m_object;
    int m_errorLine = 0;
};

// Sets the dispatcher's PXOVQ source pair and reads the file with a reader of its own.
bool ReadPxovqConfig(CDispatcher& dispatcher, int main, int sub, const std::string& path);
