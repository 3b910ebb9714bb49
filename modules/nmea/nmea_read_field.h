#pragma once

// What ReadNmeaField accepts in a field.
enum NmeaFieldClass : int
{
    kNmeaNumeric = 2, // digits, a sign as the first character, one "."
    kNmeaAnyChar = 3,
    kNmeaLetters = 6, // A-Z and a-z
};

// Reads the field that starts at text[start] and ends at ",", "*", a line end, the terminator or
// `end`, without changing the text. At most size - 1 of its characters go to the destination, which
// is always terminated; a character outside the class (or a class not listed above) leaves it empty.
// Returns the characters consumed, the separator included, so that start + result is the next field;
// 0 (with an empty destination) when start is not below end.
int ReadNmeaField(const char* text, int start, int end, char* destination, int size, int characterClass);
