/*
 * Lowers the soft file-size limit with its signal ignored, and puts both back on destruction if
 * the limit took effect.
 */
#include "support/file_size_limit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0) {
        return;
    }
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    if (sigaction(SIGXFSZ, &ignore, &m_savedAction) != 0) {
        return;
    }
    // The hard limit stays, so the soft one can be raised again without privileges.
    rlimit small = m_saved;
    small.rlim_cur = bytes;
    m_applied = setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (!m_applied) {
        sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_applied) {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
}
