/*
 * Keeps one process-wide display maker, built on first use so that even static initialisers can
 * install it.
 */
#include "conning/iconning_display.h"

namespace {

ConningDisplayFactory& Factory()
{
    static ConningDisplayFactory factory;
    return factory;
}

} // namespace

void SetConningDisplayFactory(ConningDisplayFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<IConningDisplay> CreateConningDisplay()
{
    return Factory() ? Factory()() : nullptr;
}
