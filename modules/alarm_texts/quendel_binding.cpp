/*
 * Binds two functions of the message-text library at run time and uses them to turn a hex-coded
 * message into text. BindMessageTextLibrary has to succeed first; until then NmeaMessageText
 * answers 0 with an empty text. The directory, the function pointers and the clock share one
 * Binding object, so a new directory takes effect only at the next binding, while a new clock
 * counts from the next text.
 */
#include "modules/alarm_texts/quendel_binding.h"

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/shared_library.h"
#include "platform/standard_directories.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

using ConvertFunction = int (*)(const char*, unsigned char*, int);
using GetTextFunction = int (*)(const unsigned char*, int, std::int64_t, char*, int);

constexpr const char* kLibraryName = "libquendel.so";

struct Binding
{
    std::filesystem::path directory;
    ConvertFunction convert = nullptr;
    GetTextFunction getText = nullptr;
    const IClock* clock = nullptr;
};

Binding& TheBinding()
{
    static Binding binding;
    return binding;
}

const IClock& SystemClock()
{
    static const CSystemClock clock;
    return clock;
}

} // namespace

bool BindMessageTextLibrary()
{
    Binding& b = TheBinding();
    // Cleared first, so that no pointer of an earlier binding remains while the library is looked
    // up again.
    b.convert = nullptr;
    b.getText = nullptr;
    // Never unloaded: the bound functions are used until the process ends.
    const CSharedLibrary library(b.directory.empty() ? ProgramDirectory() : b.directory, kLibraryName);
    b.convert = library.Function<ConvertFunction>("ConvertNmeaTxtToMsg");
    b.getText = library.Function<GetTextFunction>("GetText");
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

void SetMessageTextClock(const IClock* clock)
{
    // Only the pointer is kept: the clock must outlive its use here or be replaced with null
    // before it goes.
    TheBinding().clock = clock;
}

int NmeaMessageText(const char* hex, char* out, int outSize)
{
    const Binding& b = TheBinding();
    if (out == nullptr || outSize <= 0) {
        return 0;
    }
    // Emptied before any step that can fail, so the early returns below leave a valid empty
    // string.
    out[0] = '\0';
    if (b.convert == nullptr || b.getText == nullptr) {
        return 0;
    }
    unsigned char message[256];
    // The limit passed is one less than the buffer's 256 bytes. A count of 0 or below ends the
    // call without a text.
    const int count = b.convert(hex, message, 255);
    if (count <= 0) {
        return 0;
    }
    const auto now = (b.clock ? *b.clock : SystemClock()).Now();
    // The cast drops fractions: 1.9 seconds become 1.
    const std::int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // Only an answer of 1 counts as success. After any other, out is emptied again in case the
    // library has written part of a text.
    if (b.getText(message, count, seconds, out, outSize) != 1) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}
