#pragma once

#include <cstdio>
#include <functional>
#include <string>

// One read of the retyper's configuration file: the generated parser's actions collect each block's
// texts through it and hand them on when the block closes. An item that a block leaves out is the
// empty text; an item given twice keeps its last value.
class CRetyperReader
{
public:
    using BlockFn = std::function<void(const std::string& base, const std::string& description,
                                       const std::string& unit, const std::string& name)>;

    explicit CRetyperReader(BlockFn onBlock) : m_onBlock(std::move(onBlock)) {}

    // Parses the whole file; the blocks before an error have been handed on. False after a syntax
    // error or a failed read.
    bool Read(std::FILE* file);
    // Why the last read failed: the system's cause when the file could not be read to its end, else
    // the line of the syntax error.
    std::string GetFailure() const;

    void SetBase(const char* text) { m_base = text; }
    void SetDescription(const char* text) { m_description = text; }
    void SetUnit(const char* text) { m_unit = text; }
    void EndBlock(const char* name);
    void SyntaxError(int line) { m_line = line; }

private:
    BlockFn m_onBlock;
    std::string m_base;
    std::string m_description;
    std::string m_unit;
    int m_line = 0;
    std::string m_failure;
};
