/*
 * Holds the code in one variable for the whole process, so each set replaces the one before.
 */
#include "platform/helper_error.h"

namespace {

int g_lastError = 0;

} // namespace

int SetLastHelperError(int code)
{
    g_lastError = code;
    return code;
}

int GetLastHelperError()
{
    return g_lastError;
}
