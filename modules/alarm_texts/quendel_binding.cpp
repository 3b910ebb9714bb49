#include "modules/alarm_texts/quendel_binding.h"

#include "platform/message_box.h"

#include <cstdint>
#include <ctime>
#include <dlfcn.h>
#include <system_error>

namespace {

using ConvertFunction = int (*)(const char*, unsigned char*, int);
using GetTextFunction = int (*)(const unsigned char*, int, std::int64_t, char*, int);

constexpr const char* kLibraryName = "libquendel.so";

struct Binding
{
    std::filesystem::path directory;
    ConvertFunction convert = nullptr;
    GetTextFunction getText = nullptr;
};

Binding& TheBinding()
{
    static Binding binding;
    return binding;
}

std::filesystem::path ProgramDirectory()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

} // namespace

bool BindMessageTextLibrary()
{
    Binding& b = TheBinding();
    b.convert = nullptr;
    b.getText = nullptr;
    const std::filesystem::path directory = b.directory.empty() ? ProgramDirectory() : b.directory;
    if (!directory.is_absolute()) {
        return false;
    }
    // Never closed: the bound functions are used until the process ends.
    void* library = dlopen((directory / kLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    b.convert = reinterpret_cast<ConvertFunction>(dlsym(library, "ConvertNmeaTxtToMsg"));
    b.getText = reinterpret_cast<GetTextFunction>(dlsym(library, "GetText"));
    return b.convert != nullptr && b.getText != nullptr;
}

bool BindMessageTextLibraryOrReport()
{
    if (BindMessageTextLibrary()) {
        return true;
    }
    ErrorBox("Failed to load requeried DLL");
    return false;
}

void SetMessageTextLibraryDirectory(const std::filesystem::path& directory)
{
    TheBinding().directory = directory;
}

int NmeaMessageText(const char* hex, char* out, int outSize)
{
    const Binding& b = TheBinding();
    if (out == nullptr || outSize <= 0) {
        return 0;
    }
    out[0] = '\0';
    if (b.convert == nullptr || b.getText == nullptr) {
        return 0;
    }
    unsigned char message[256];
    const int count = b.convert(hex, message, 255);
    if (count <= 0) {
        return 0;
    }
    if (b.getText(message, count, static_cast<std::int64_t>(std::time(nullptr)), out, outSize) != 1) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}
