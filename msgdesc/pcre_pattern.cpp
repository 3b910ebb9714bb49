#include "msgdesc/pcre_pattern.h"

#include <memory>

namespace {

// Far above what a sentence of a few hundred characters needs against a description's expression.
constexpr std::uint32_t kMatchLimit = 1000000;
constexpr std::uint32_t kDepthLimit = 100000;

struct MatchDataFree
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

// One block a thread: room for every reported group of any pattern, and the heap frames the
// interpreter grows in it stay from one line to the next.
pcre2_match_data* ThreadMatchData()
{
    thread_local const std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create(CPcrePattern::kMaxGroups + 1, nullptr));
    return data.get();
}

} // namespace

CPcrePattern::~CPcrePattern()
{
    Free();
}

void CPcrePattern::Free()
{
    pcre2_match_context_free(m_matchContext);
    pcre2_code_free(m_code);
    m_matchContext = nullptr;
    m_code = nullptr;
}

bool CPcrePattern::Compile(const std::string& expression)
{
    Free();
    m_error.clear();
    m_errorOffset = 0;
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    if (context == nullptr) {
        m_error = "no memory";
        return false;
    }
    pcre2_set_parens_nest_limit(context, kNestLimit);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(), 0, &errorCode,
                           &errorOffset, context);
    pcre2_compile_context_free(context);
    if (m_code == nullptr) {
        PCRE2_UCHAR text[256];
        pcre2_get_error_message(errorCode, text, sizeof text);
        m_error = reinterpret_cast<const char*>(text);
        m_errorOffset = errorOffset;
        return false;
    }
    // Without a just-in-time compiler the interpreter matches the same.
    pcre2_jit_compile(m_code, PCRE2_JIT_COMPLETE);
    m_matchContext = pcre2_match_context_create(nullptr);
    if (m_matchContext == nullptr) {
        Free();
        m_error = "no memory";
        return false;
    }
    pcre2_set_match_limit(m_matchContext, kMatchLimit);
    pcre2_set_depth_limit(m_matchContext, kDepthLimit);
    return true;
}

int CPcrePattern::Match(const char* subject, std::size_t length)
{
    pcre2_match_data* data = ThreadMatchData();
    if (m_code == nullptr || data == nullptr) {
        return PCRE2_ERROR_NULL;
    }
    return pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject), length, 0, 0, data, m_matchContext);
}

PCRE2_UCHAR** CPcrePattern::GetSubstrings()
{
    pcre2_match_data* data = ThreadMatchData();
    PCRE2_UCHAR** list = nullptr;
    return data != nullptr && pcre2_substring_list_get(data, &list, nullptr) == 0 ? list : nullptr;
}
