#pragma once

#include "app/builtin_modules.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CChError;
class TestRoot;

// A root with the built-in modules (or the ones given) and the real playback clock, in an environment of its
// own, into whose store the recorder data tree is imported with copy (the import's questions taking their
// default answers), then selected and opened. Null when a step fails. The preparation, when given,
// runs on the started root before the import; `configure`, when given, sees the root before its
// initialisation.
std::unique_ptr<TestRoot> ImportAndOpen(const std::string& recording,
                                        std::vector<ModuleCreator> modules = BuiltinModules(),
                                        const std::function<void(TestRoot&)>& prepare = {},
                                        const std::function<void(TestRoot&)>& configure = {});
std::unique_ptr<TestRoot> ImportAndOpen(const std::string& recording,
                                        const std::function<void(TestRoot&)>& prepare);
// ImportAndOpen without copy: the VDB reads the recorder data tree where it lies.
std::unique_ptr<TestRoot> ImportInPlaceAndOpen(const std::string& recording);

// The open VDB's System errors channel, made as the program makes it where the VDB has none.
CChError* ErrorChannel(TestRoot& root);
// The lines of the errors channel that name a recorded minute a reading could not read.
std::vector<std::string> UnreadMinuteLines(const CChError& errors);

// Plays the open VDB to its end on an injected clock, fast.
void PlayToTheEnd(TestRoot& root);
// Closes the VDB and opens it again from its files, as the user does from the VDB list.
bool ReopenVdb(TestRoot& root);
