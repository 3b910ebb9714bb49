/*
 * Sets SIGXFSZ to ignored for the whole process, which programs it executes inherit.
 */
#include "platform/file_size_signal.h"

#include <csignal>

void IgnoreFileSizeSignal()
{
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
