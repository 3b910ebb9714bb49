#pragma once

#include "core/source_address.h"

#include <functional>
#include <vector>

class CESrc;
class IZennorith;

// The addresses of the event sources of the root's source tree that `take` accepts, in tree order.
std::vector<CSourceAddress> SourceAddresses(IZennorith& root, const std::function<bool(const CESrc&)>& take);
