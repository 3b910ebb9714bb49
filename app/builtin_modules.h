#pragma once

#include "core/vdr_module.h"

#include <vector>

// The built-in modules in creation order.
std::vector<ModuleCreator> BuiltinModules();
