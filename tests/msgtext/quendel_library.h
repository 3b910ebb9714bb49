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
    void* handle = dlopen(QUENDEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);

    void* Lookup(const char* name) const { return handle != nullptr ? dlsym(handle, name) : nullptr; }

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
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// A configuration directory of its own, so that no machine-wide settings file takes part.
class ScopedConfigDir
{
public:
    ScopedConfigDir()
        : dir_(std::filesystem::temp_directory_path() /
               ("quendel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))),
          env_("XDG_CONFIG_DIRS", dir_.string())
    {
        std::filesystem::create_directories(dir_);
    }
    ~ScopedConfigDir() { std::filesystem::remove_all(dir_); }

    std::filesystem::path SettingsFile() const { return dir_ / "Velmorant/Orvanel/Environment.ini"; }
    const std::filesystem::path& Path() const { return dir_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
    ScopedEnv env_;
};
