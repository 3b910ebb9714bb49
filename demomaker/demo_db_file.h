#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// "demodb.lst", the list of a demonstration copy's VDBs: one row a line, six fields (name, VDB folder
// and data folder relative to the copy's root, origin, description, identifier).
using DemoDbFields = std::array<std::string, 6>;

// The row as the builder writes it: every field in double quotes (a double quote inside becomes an
// apostrophe), separated by commas, ending with a line end.
std::string DemoDbLine(const DemoDbFields& fields);

// The fields of a line. A field is quoted when a double quote comes before the next comma (the first
// field only when the line begins with one): it runs to the next double quote, and what follows up to
// the comma is ignored; else it is the text up to the comma, trimmed. Nothing for a line whose first
// five fields are not each followed by a comma, with a quote left open, or whose name, folder or
// origin is empty; fields after the sixth are ignored.
std::optional<DemoDbFields> ParseDemoDbLine(std::string_view line);
