#pragma once

#include <string>

class CZennorith;

// The VDB of tests/data/vdb: its four files, and the types they name.
inline constexpr const char* kFixtureVdbFiles[] = {"timetable.znr", "sources.znr", "srcmapper.znr",
                                                   "configuration.znr"};

// The bytes of one of the fixture's files.
std::string FixtureVdbFile(const std::string& name);
// Registers the types the fixture's files name, and finalises the registries.
void RegisterFixtureTypes(CZennorith& root);
// A copy of the fixture VDB in the folder, made when missing; the folder.
std::string LayVdb(const std::string& path);
