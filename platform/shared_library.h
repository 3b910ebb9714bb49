#pragma once

#include <filesystem>
#include <string>

// A shared library loaded from an absolute directory only, never from the current directory or a
// search path. It stays loaded for the life of the process, so what it hands out stays valid.
class CSharedLibrary
{
public:
    // Loads directory/fileName; not loaded when the directory is not absolute or loading fails.
    CSharedLibrary(const std::filesystem::path& directory, const std::string& fileName);

    bool IsLoaded() const { return m_handle != nullptr; }
    // The function of that name, as type F; null when the library is not loaded or has none.
    template <class F> F Function(const char* name) const { return reinterpret_cast<F>(Symbol(name)); }

private:
    void* Symbol(const char* name) const;

    void* m_handle = nullptr;
};
