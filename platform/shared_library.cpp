/*
 * Loads a library by its full path and looks up symbols in it, giving null when nothing was
 * loaded.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

CSharedLibrary::CSharedLibrary(const std::filesystem::path& directory, const std::string& fileName)
{
    if (directory.is_absolute()) {
        // RTLD_NOW makes an unresolved function fail the load here, not at its first call.
        m_handle = dlopen((directory / fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
}

void* CSharedLibrary::Symbol(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
