/*
 * Keeps one replaceable loader factory in a function-local static, so it is constructed before its
 * first use, even during static initialisation.
 */
#include "core/ievent_loader.h"

namespace {

EventLoaderFactory& Factory()
{
    static EventLoaderFactory factory;
    return factory;
}

} // namespace

void SetEventLoaderFactory(EventLoaderFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<IEventLoader> CreateEventLoader(IZennorith* root, IVdb* vdb)
{
    return Factory() ? Factory()(root, vdb) : nullptr;
}
