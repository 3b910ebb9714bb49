#pragma once

#include <functional>
#include <vector>

class IVdrModule;

// Makes one module with new; the root initialises it and the module registers its own name.
using ModuleCreator = std::function<IVdrModule*()>;

// The built-in modules in creation order.
std::vector<ModuleCreator> BuiltinModules();
