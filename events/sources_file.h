#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CDispatcher;
class CMSrc;
class CSSrc;
class CISrc;
class CESrc;
class CExtraDispatcherData;

// One read of a sources file: the generated parser's statements act on the dispatcher through it.
// A failed read keeps its message (empty after a syntax error, which was shown at once) and the line
// at which it stopped.
class CSourcesFileReader
{
public:
    static constexpr int kVersion = 1509;

    explicit CSourcesFileReader(CDispatcher& dispatcher);
    ~CSourcesFileReader();

    // Reads the file at path; a missing file is an empty one, one that cannot be opened or read fails
    // with the system's cause.
    bool Load(const std::string& path);
    // Parses the whole file; false after the first error.
    bool Read(std::FILE* file);
    const std::string& GetMessage() const { return m_message; }
    int GetLine() const { return m_line; }

    bool SetVersion(int version, int line);
    bool CheckVersion(int line);
    void SyntaxError(int line);

    void SetConfig(int number);
    void SetMaxEventsCount(int count);
    void RegisterIndexName(const char* name, int number);

    void BeginMain(int number);
    void SetMainName(const char* name);
    void BeginSub(int number);
    void SetSubName(const char* name);
    void SetSubComment(const char* comment);
    void BeginIndex(int number);
    void SetIndexName(const char* name);
    void BeginEvent(const char* typeName);
    // A block whose count does not match its values fails at the line of its head.
    void BeginExtra(int count, int line);
    bool EndExtra();
    void AddByte(int value);
    void SetBounds(double min, double max);
    void SetGraph(int penWidth, int red, int green, int blue, int penStyle, int layer, bool hidden);
    void SetSwitch(int noData, int stateOne, int stateZero);
    void SetConfigFlags(bool diff, bool curr);
    void SetFormat(const char* format);
    void SetHidden(bool hidden);

    void SetAbbSource(int main, int sub);
    void SetAbbAnalog(const char* letter, int count);
    void SetAbbDigital(const char* letter, int count);
    void SetPxovqSource(int main, int sub);
    void AddPxovqMapping(int central, int loop, int section, int address, int subAddress, int key);
    void SetNorcontrolSource(int main, int sub);
    void SetNorcontrolText(const char* tag, const char* text);

    bool BeginValue(const char* name, const char* className, int count, int line);
    bool EndValue();

private:
    void Fail(const std::string& message, int line);

    CDispatcher& m_dispatcher;
    std::string m_message;
    int m_line = 0;
    bool m_versionSeen = false;
    bool m_versionOk = false;
    CMSrc* m_main = nullptr;
    CSSrc* m_sub = nullptr;
    CISrc* m_index = nullptr;
    CESrc* m_source = nullptr;
    int m_declaredCount = 0;
    int m_blockLine = 0;
    std::vector<std::uint8_t> m_block;
    std::string m_valueName;
    std::string m_valueClass;
};

// The sources file of a dispatcher, with bare "\n" line ends; the dispatcher writes it with CR LF.
class CSourcesFileWriter
{
public:
    explicit CSourcesFileWriter(const CDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    std::string Text() const;

private:
    const CDispatcher& m_dispatcher;
};
