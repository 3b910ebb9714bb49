/*
 * Gives the tests the text library as a table of function pointers, and guards that keep the
 * machine's environment and settings files out of them. ScopedConfigDir uses a ScopedEnv to point
 * XDG_CONFIG_DIRS at a directory of its own. Each guard puts back what it found, so guards on the
 * same variable must end in the reverse order of their making, as locals and members do.
 */
#pragma once

#include "msgtext/quendel.h"

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// libquendel.so opened as the program opens it, with its nine functions looked up by name.
struct QuendelLibrary
{
    // Must stay the first member: the pointers below are initialised in order of declaration, and
    // their Lookup reads it. If the library cannot be opened, they all become null.
    void* handle = dlopen(QUENDEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);

    void* Lookup(const char* name) const { return handle != nullptr ? dlsym(handle, name) : nullptr; }

// The type comes from the declaration in quendel.h, so a pointer cannot drift from it. The :: is
// needed because the member has the function's own name.
#define QUENDEL_FUNCTION(name) decltype(&::name) name = reinterpret_cast<decltype(&::name)>(Lookup(#name))
    QUENDEL_FUNCTION(GetText);
    QUENDEL_FUNCTION(ConvertNmeaTxtToMsg);
    QUENDEL_FUNCTION(MeasurementText);
    QUENDEL_FUNCTION(DefaultAlarmLevels);
    QUENDEL_FUNCTION(IsStatusOpposite);
    QUENDEL_FUNCTION(CompareSecUnitType);
    QUENDEL_FUNCTION(GetOppositeOrder);
    QUENDEL_FUNCTION(GetOrderIndex);
    QUENDEL_FUNCTION(GetSecUnitData);
#undef QUENDEL_FUNCTION

    static const QuendelLibrary& Get()
    {
        static const QuendelLibrary library;
        return library;
    }
};

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // flag tells a variable that was set but empty from one that was not set.
        if (const char* old = std::getenv(name)) {
            m_old = old;
            m_hadOld = true;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_hadOld) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::string m_old;
    bool m_hadOld = false;
};

// A configuration directory of its own, so that no machine-wide settings file takes part.
class ScopedConfigDir
{
public:
    ScopedConfigDir()
        : m_dir(std::filesystem::temp_directory_path() /
                ("quendel-test-" + std::to_string(::getpid()) + "-" + std::to_string(m_counter++))),
          m_env("XDG_CONFIG_DIRS", m_dir.string())
    {
        std::filesystem::create_directories(m_dir);
    }
    ~ScopedConfigDir() { std::filesystem::remove_all(m_dir); }

    std::filesystem::path SettingsFile() const { return m_dir / "Velmorant/Orvanel/Environment.ini"; }
    const std::filesystem::path& Path() const { return m_dir; }

private:
    static inline int m_counter = 0;
    // Must stand before m_env, whose initialiser reads it.
    std::filesystem::path m_dir;
    ScopedEnv m_env;
};
