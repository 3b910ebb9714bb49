#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

// One regular expression (PCRE2, 8-bit), compiled once, just-in-time compiled where the machine
// allows it, matched with limits, so that a pathological description cannot stall playback. The
// captures of a thread's last match, of any pattern, stay until that thread's next match: threads may
// match one pattern at once.
class CPcrePattern
{
public:
    // At most this many capture groups are reported; a match that sets more counts as none.
    static constexpr std::size_t kMaxGroups = 340;
    // Deeper nesting, which a long scan list builds, fails the compilation.
    static constexpr std::uint32_t kNestLimit = 1000;

    CPcrePattern() = default;
    ~CPcrePattern();
    CPcrePattern(const CPcrePattern&) = delete;
    CPcrePattern& operator=(const CPcrePattern&) = delete;

    // False, with the error text and offset kept, when the expression does not compile.
    bool Compile(const std::string& expression);
    bool IsCompiled() const { return m_code != nullptr; }
    // The number of the highest group set plus one; 0 or below for no match, an error, or more
    // groups than are reported.
    int Match(const char* subject, std::size_t length);
    // The substrings of the thread's last match, entry i group i (empty for a group that took no
    // part), freed with pcre2_substring_list_free; null when they cannot be had.
    static PCRE2_UCHAR** GetSubstrings();

    const std::string& GetError() const { return m_error; }
    std::size_t GetErrorOffset() const { return m_errorOffset; }

private:
    void Free();

    pcre2_code* m_code = nullptr;
    pcre2_match_context* m_matchContext = nullptr;
    std::string m_error;
    std::size_t m_errorOffset = 0;
};
