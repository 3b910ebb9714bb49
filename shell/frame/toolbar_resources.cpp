/*
 * Looks up a toolbar's list of commands by number in a fixed table.
 */
#include "shell/frame/toolbar_resources.h"

#include <algorithm>

namespace {

// A 0 inside a list parts two groups: toolbar 150 has four buttons and one separator.
const std::vector<ToolBarResource> kToolBars = {
    {128, {32788, 32784, 32787}},
    {133, {32778, 32774, 32776, 32779, 32777, 0, 32781, 32782, 32853, 32935, 0, 32794, 32793, 32859}},
    {134, {32809, 32810, 0, 32811, 32977, 32815, 32918, 0, 59427, 59424, 59429, 0, 32829}},
    {150, {32815, 0, 59427, 59424, 59429}},
    {151, {32854, 0, 32944, 32941, 32943, 32953, 0, 32878, 32951, 32949, 32952}},
};

} // namespace

const ToolBarResource* FindToolBarResource(int id)
{
    const auto it = std::find_if(kToolBars.begin(), kToolBars.end(),
                                 [id](const ToolBarResource& bar) { return bar.id == id; });
    // The pointer leads into the constant table, so the caller must not free it.
    return it == kToolBars.end() ? nullptr : &*it;
}
