#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Names and texts of the source tree are written between double quotes in the sources file, so a
// double quote never enters them: it becomes an apostrophe.
std::string QuoteSafe(std::string text);

// An integer of the sources file: negative numbers are written as 32-bit hexadecimal, because the
// file's scanner skips a minus sign and would read them back as other numbers.
std::string FileInt(int value);

// A real in the fixed form of "%f", independent of the locale.
void AppendReal(std::string& out, double value);

// A byte block as "0x%02X " values, sixteen to a line, each line behind the indent.
void AppendByteLines(std::string& out, const std::vector<std::uint8_t>& bytes, const char* indent);
