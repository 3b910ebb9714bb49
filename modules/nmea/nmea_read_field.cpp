/*
 * Copies one field out of a text by index and returns the step to the next one. For "12.5,A" from
 * 0 the copy is "12.5" and the result 5, the index of "A".
 */
#include "modules/nmea/nmea_read_field.h"

namespace {

bool IsSeparator(char c)
{
    return c == ',' || c == '*' || c == '\n' || c == '\r' || c == '\0';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether c may stand at `copied` characters into the field; `dots` counts the points seen.
bool Accepts(int characterClass, char c, int copied, int& dots)
{
    switch (characterClass) {
    case kNmeaAnyChar:
        return true;
    case kNmeaLetters:
        return IsLetter(c);
    case kNmeaNumeric:
        if (c >= '0' && c <= '9') {
            return true;
        }
        if (c == '+' || c == '-') {
            return copied == 0;
        }
        // Only a point raises the count, so "1.2.3" fails at its second.
        return c == '.' && ++dots == 1;
    default:
        return false;
    }
}

} // namespace

int ReadNmeaField(const char* text, int start, int end, char* destination, int size, int characterClass)
{
    if (size > 0) {
        destination[0] = '\0';
    }
    if (start >= end) {
        return 0;
    }
    int position = start;
    int copied = 0;
    int dots = 0;
    bool failed = false;
    for (; position < end && !IsSeparator(text[position]); ++position) {
        // The loop runs on after a failure or a full destination, because the result must cover
        // the whole field.
        failed = failed || !Accepts(characterClass, text[position], position - start, dots);
        if (copied < size - 1) {
            destination[copied++] = text[position];
        }
    }
    if (size > 0) {
        // With size 4, "12345" is cut to "123" and the result is still 6.
        destination[failed ? 0 : copied] = '\0';
    }
    return position - start + 1;
}
