#pragma once

#include <string>
#include <vector>

// The lines of a fixture below tests/data, without their line ends (CR LF, LF, a lone CR).
std::vector<std::string> ReadFixtureLines(const std::string& relativePath);
