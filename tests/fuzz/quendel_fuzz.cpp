#include "msgtext/quendel.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// The first bytes choose the language, the out size and the conversion's maximum; the rest is read
// once as a message and once as a hex text. Out buffers are exactly as large as the size given, so
// that a write past them is caught.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("XDG_CONFIG_DIRS", "/nonexistent", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    static const char* const kLocales[] = {"C", "da_DK", "sv_SE"};
    setenv("LC_ALL", kLocales[data[0] % 3], 1);
    const int outSize = data[1] + 1;
    const int maxCount = data[2] + (data[0] & 0x80 ? 256 : 0);
    data += 3;
    size -= 3;

    const auto message = std::make_unique<unsigned char[]>(size + 1);
    std::memcpy(message.get(), data, size);
    const auto out = std::make_unique<char[]>(static_cast<std::size_t>(outSize));
    const int result = GetText(message.get(), static_cast<int>(size), 0, out.get(), outSize);
    if (result == 1 ? strnlen(out.get(), outSize) >= static_cast<std::size_t>(outSize) : out[0] != '\0') {
        std::abort();
    }
    GetSecUnitData(message.get(), static_cast<int>(size), out.get(), outSize);
    GetOrderIndex(message.get(), static_cast<int>(size));

    const std::string hex(reinterpret_cast<const char*>(data), size);
    const auto bytes = std::make_unique<unsigned char[]>(static_cast<std::size_t>(maxCount & 0xFF) + 1);
    const int count = ConvertNmeaTxtToMsg(hex.c_str(), bytes.get(), maxCount);
    if (count > (maxCount & 0xFF)) {
        std::abort();
    }
    if (count > 0) {
        GetText(bytes.get(), count, 0, out.get(), outSize);
    }
    return 0;
}
