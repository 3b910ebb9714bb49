/*
 * Turns a string table number into an exception that loads its text when built, and uses a
 * dynamic_cast to tell such exceptions from others when reporting.
 */
#include "shell/app_exception.h"

#include "platform/message_box.h"
#include "shell/string_table.h"

CAsException::CAsException(int stringId) : m_stringId(stringId), m_message(LoadAppString(stringId))
{
    if (m_message.empty()) {
        m_message = "UNKNOWN ERROR";
    }
}

void ThrowAppError(int stringId)
{
    throw CAsException(stringId);
}

int ReportException(const std::exception& exception)
{
    const auto* own = dynamic_cast<const CAsException*>(&exception);
    if (!own) {
        return 0;
    }
    AppMessageBox(own->GetErrorMessage(), MessageIcon::Error);
    return 1;
}
