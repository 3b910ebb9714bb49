/*
 * Checks the texts built from a library's reported version, for each way of failing and for
 * several platforms, and the form of the system's own version text.
 */
#include "platform/version_texts.h"

#include <cstdint>
#include <dlfcn.h>
#include <gtest/gtest.h>

TEST(UserInterfaceFunctions, VersionTexts)
{
    EXPECT_EQ(GetDllVersionText("libno_such_library.so"), "Could not load the DLL");
    EXPECT_EQ(GetDllVersionText("libquendel.so"),
              "GetProcAddress Failed - The DLL does not implement DllGetVersion.");
    // The test holds the library open to set the version it reports.
    void* library = dlopen(ZNR_TEST_VERSION_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    // Loading a library that is already open yields the same instance, so values set through this
    // handle are the ones GetDllVersionText reads. It must stay open until the loop ends.
    ASSERT_NE(library, nullptr);
    using Setter = void (*)(std::int32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
    const auto set = reinterpret_cast<Setter>(dlsym(library, "SetTestVersion"));
    ASSERT_NE(set, nullptr);
    struct Case
    {
        std::int32_t result;
        std::uint32_t platform;
        std::string text;
    };
    // Only a negative result means failure, so 1 still gives a version. The minor number is padded
    // to two digits, 8 becoming "08".
    const Case cases[] = {
        {0, 2, "Windows NT DLL, ver 5.08, (build 2600)\n"},
        {1, 1, "Windows 95 DLL, ver 5.08, (build 2600)\n"},
        {0, 7, "Platform is not defined DLL, ver 5.08, (build 2600)\n"},
        {-2147467259, 2, "DllGetVersion Failed - Cannot determine DLL version."},
    };
    for (const Case& c : cases) {
        set(c.result, 5, 8, 2600, c.platform);
        EXPECT_EQ(GetDllVersionText("libznr_test_version.so"), c.text);
        EXPECT_EQ(GetDllVersionText(ZNR_TEST_VERSION_LIBRARY), c.text);
    }
    dlclose(library);
    const std::string system = GetSystemVersionText();
    // The numbers depend on the machine, so only the fixed parts are checked.
    EXPECT_NE(system.find(", ver "), std::string::npos) << system;
    EXPECT_NE(system.find(", (build "), std::string::npos) << system;
}
