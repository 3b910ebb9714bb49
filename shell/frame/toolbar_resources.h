#pragma once

#include <vector>

// A toolbar as the program defines it: its buttons' commands in order, 0 for a separator. Its
// pictures are the strip of the same resource number (app_resources.h), one per button.
struct ToolBarResource
{
    int id;
    std::vector<int> buttons;
};

// Null for an unknown resource number.
const ToolBarResource* FindToolBarResource(int id);
