// Any bytes as a conning layout, plain and as its stored (scrambled) file: both read alike, in every
// line-end form, and a layout the reader takes writes back as a text that reads again to the same text.
// A layout that reads is then shown as the program shows one: a composite display reads the stored
// file, builds its indicators and paints them, so that an indicator slow to build or draw is caught
// by the run's time limit.
#include "conning/conning_layout_reader.h"
#include "conning/layout_scramble.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_windows.h"
#include "core/view_classes.h"
#include "fuzz_input.h"
#include "support/model_layout_display.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

const std::string kName = "layout.cdc";

// Pictures cost their pixels: a display is shown when its window and its indicators hold no more
// than this many pixels together, which keeps each input's memory and time to that of a few
// pictures of a screen's size.
constexpr std::int64_t kShownPixels = std::int64_t(1) << 22;

struct Outcome
{
    bool read;
    std::string errorText;
    std::string written;
    std::int64_t pixels = 0;
};

std::int64_t Pixels(const ConningBlockHead& head)
{
    return std::int64_t(std::max(head.cx, 0)) * std::max(head.cy, 0);
}

// The pixels of the window and of every indicator, group members included.
std::int64_t Pixels(const ModelLayoutDisplay& model)
{
    std::int64_t pixels =
        std::int64_t(std::max(model.properties.width, 0)) * std::max(model.properties.height, 0);
    for (const ModelLayoutDisplay::Item& item : model.items) {
        pixels += Pixels(item.indicator.head);
        for (const auto& section : item.members) {
            for (const ConningBlock& member : section) {
                pixels += Pixels(member.head);
            }
        }
    }
    return pixels;
}

Outcome ReadPlain(std::string_view text)
{
    ModelLayoutDisplay model;
    CConningLayoutReader reader(model, kName);
    const bool read = reader.ReadText(text);
    return {read, read ? std::string() : reader.GetErrorText(), read ? model.Write() : std::string(),
            Pixels(model)};
}

// The stored file of the text; its path.
std::string StoredFile(std::string_view text)
{
    return WriteInput("conning_layout", kName, ScrambleLayout(std::string(text)));
}

// Messages name the file by its path.
std::string NamedByName(std::string errorText, const std::string& path)
{
    if (const std::size_t at = errorText.find(path); at != std::string::npos) {
        errorText.replace(at, path.size(), kName);
    }
    return errorText;
}

Outcome ReadStored(std::string_view text)
{
    const std::string path = StoredFile(text);
    ModelLayoutDisplay model;
    std::string errorText;
    const bool read = ReadConningLayout(path, model, errorText);
    return {read, NamedByName(errorText, path), read ? model.Write() : std::string()};
}

bool operator==(const Outcome& a, const Outcome& b)
{
    return a.read == b.read && a.errorText == b.errorText && a.written == b.written;
}

// The layout shown: read from its stored file by a display with the program's indicator kinds, its
// folder as the template folder; it reads as the model did, and its indicators are drawn without
// data and painted into the window's picture.
void Show(std::string_view text, const Outcome& plain)
{
    const std::string path = StoredFile(text);
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    CConningDisplay display(96);
    std::string errorText;
    const bool read = display.ReadLayout(folder, folder, kName, errorText);
    Require(read == plain.read && NamedByName(errorText, path) == plain.errorText);
    if (!read) {
        return;
    }
    display.SetShowUnconfigured(1);
    display.ShowNoData();
    display.CreateBitmap();
    QImage picture(std::max(1, display.GetWidth()), std::max(1, display.GetHeight()), QImage::Format_RGB32);
    QPainter painter(&picture);
    display.Paint(painter, picture.rect());
}

} // namespace

// fontconfig keeps what it loaded until the process ends, which the leak check at exit would count.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    static CViewClasses* viewClasses = new CViewClasses;
    RegisterConningWindows(*viewClasses);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietUserInterface();
    const std::string_view text = InputText(data, size);
    const Outcome plain = ReadPlain(text);
    Require(ReadStored(text) == plain);
    for (const std::string& form : OtherLineEnds(text)) {
        Require(ReadPlain(form) == plain);
    }
    if (plain.read) {
        const Outcome again = ReadPlain(plain.written);
        Require(again.read && again.written == plain.written);
    }
    if (plain.pixels <= kShownPixels) {
        Show(text, plain);
    }
    return 0;
}
