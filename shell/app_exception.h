#pragma once

#include <exception>
#include <string>

// The program's own fatal errors: a text of the string table, shown to the user as it is.
class CAsException : public std::exception
{
public:
    explicit CAsException(int stringId);

    int GetStringId() const { return m_stringId; }
    // The text, or "UNKNOWN ERROR" for a number the table does not hold.
    const std::string& GetErrorMessage() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    int m_stringId;
    std::string m_message;
};

[[noreturn]] void ThrowAppError(int stringId);
// A CAsException shows its text in the title-captioned error box and gives 1; anything else shows
// nothing and gives 0.
int ReportException(const std::exception& exception);
