#include "msgdesc/pcre_pattern.h"

namespace {

// Far above what a sentence of a few hundred characters needs against a description's expression.
constexpr std::uint32_t kMatchLimit = 1000000;
constexpr std::uint32_t kDepthLimit = 100000;

} // namespace

CPcrePattern::~CPcrePattern()
{
    Free();
}

void CPcrePattern::Free()
{
    pcre2_match_context_free(m_matchContext);
    pcre2_match_data_free(m_matchData);
    pcre2_code_free(m_code);
    m_matchContext = nullptr;
    m_matchData = nullptr;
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
    m_matchData = pcre2_match_data_create(kMaxGroups + 1, nullptr);
    m_matchContext = pcre2_match_context_create(nullptr);
    if (m_matchData == nullptr || m_matchContext == nullptr) {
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
    if (m_code == nullptr) {
        return PCRE2_ERROR_NULL;
    }
    return pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject), length, 0, 0, m_matchData,
                       m_matchContext);
}

PCRE2_UCHAR** CPcrePattern::GetSubstrings() const
{
    PCRE2_UCHAR** list = nullptr;
    return m_matchData != nullptr && pcre2_substring_list_get(m_matchData, &list, nullptr) == 0 ? list
                                                                                                : nullptr;
}
