#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Module data that the dispatcher keeps under a module name and saves in the sources file as a
// VALUE block naming the object's class. Only classes registered here can be made from a file.
class CExtraDispatcherData
{
public:
    using Factory = std::unique_ptr<CExtraDispatcherData> (*)();

    virtual ~CExtraDispatcherData() = default;

    // The class name written into the sources file.
    virtual std::string GetClassName() const = 0;
    // Takes the object's state from a byte block; the base keeps nothing.
    virtual void SetData(const std::uint8_t* bytes, std::size_t count);
    // The object's state as a byte block; the base gives none.
    virtual std::vector<std::uint8_t> GetData() const;

    // A module registers its class once; false when the name is taken.
    static bool RegisterClass(const std::string& className, Factory factory);
    static bool IsRegistered(const std::string& className);
    // None for a name that no module registered.
    static std::unique_ptr<CExtraDispatcherData> Create(const std::string& className);
};
