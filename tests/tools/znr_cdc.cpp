// znr_cdc scramble IN OUT | unscramble IN OUT | check FILE | resave FILE OUT |
//         render FILE OUT.png [NAME=VALUE ...]
//
// Looks at conning layouts by hand. scramble and unscramble turn a plain layout text into its stored
// form and back. check reads a stored layout into a composite display, as the program does with the
// layout's folder as its template folder, and prints "ok: N indicators" (every indicator made, groups
// and members included) or the reader's error text. resave writes what it read to OUT. render draws
// the display offscreen into OUT.png, unbound indicators shown in their no-data look, then gives the
// named indicators their real values. Exits 1 when the layout does not read, 2 for wrong arguments or a file
// that cannot be read or written.
#include "app/builtin_modules.h"
#include "conning/layout_scramble.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/group_members.h"
#include "core/event_types.h"
#include "events/event.h"
#include "platform/message_box.h"
#include "platform/whole_file.h"
#include "shell/window_factories.h"
#include "support/test_root.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int Usage()
{
    std::fprintf(stderr,
                 "usage: znr_cdc scramble IN OUT | unscramble IN OUT | check FILE | resave FILE OUT |\n"
                 "               render FILE OUT.png [NAME=VALUE ...]\n");
    return 2;
}

bool Written(const std::string& out, const std::string& bytes)
{
    int error = 0;
    if (ReplaceWholeFile(out, bytes, error)) {
        return true;
    }
    std::fprintf(stderr, "%s: %s\n", out.c_str(), std::strerror(error));
    return false;
}

int Convert(const std::string& in, const std::string& out, bool scramble)
{
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(in, bytes, error)) {
        std::fprintf(stderr, "%s: %s\n", in.c_str(), std::strerror(error));
        return 2;
    }
    return Written(out, scramble ? ScrambleLayout(bytes) : UnscrambleLayout(bytes)) ? 0 : 2;
}

int CountIndicators(const CConningDisplay& display)
{
    int count = 0;
    for (const auto& indicator : display.Indicators()) {
        const CGroupMembers* members = indicator->GetGroupMembers();
        count += 1 + (members ? int(members->All().size()) : 0);
    }
    return count;
}

// The named indicator gets the value as its bound event would bring it: through its reference, or
// one made from its first binding's type.
bool GiveValue(CConningDisplay& display, const std::string& assignment)
{
    const std::size_t equals = assignment.find('=');
    double value = 0;
    const char* last = assignment.data() + assignment.size();
    if (equals == std::string::npos ||
        std::from_chars(assignment.data() + equals + 1, last, value).ptr != last) {
        return false;
    }
    CConningIndicators* indicator = display.FindByName(assignment.substr(0, equals));
    if (!indicator) {
        return false;
    }
    if (indicator->GetEventRef().eventType == 0 && !indicator->GetEvents().IsEmpty()) {
        indicator->SetEventRef({1, 1, 0, indicator->GetEvents().begin()->GetEventType()});
    }
    CEvent event("");
    event.address = indicator->GetEventRef();
    event.SetValueDouble(value);
    display.DispatchEvent(&event);
    return true;
}

int Run(const std::vector<std::string>& arguments)
{
    const std::string& command = arguments[0];
    if ((command == "scramble" || command == "unscramble") && arguments.size() == 3) {
        return Convert(arguments[1], arguments[2], command == "scramble");
    }
    const bool check = command == "check" && arguments.size() == 2;
    const bool resave = command == "resave" && arguments.size() == 3;
    const bool render = command == "render" && arguments.size() >= 3;
    if (!check && !resave && !render) {
        return Usage();
    }
    // The program's registries give the bindings their event types.
    TestRoot root(BuiltinModules());
    // Boxes are the tool's output, on standard error.
    SetMessageBoxTarget(nullptr);
    root->Init();
    RegisterWindowFactories(*root->GetViewClasses());
    const fs::path file = fs::absolute(arguments[1]);
    const std::string folder = file.parent_path().string() + "/";
    CConningDisplay display(96);
    std::string error;
    if (!display.ReadLayout(folder, folder, file.filename().string(), error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    if (check) {
        std::printf("ok: %d indicators\n", CountIndicators(display));
        return 0;
    }
    if (resave) {
        return Written(arguments[2], ScrambleLayout(display.LayoutText())) ? 0 : 2;
    }
    display.SetShowUnconfigured(1);
    display.ShowNoData();
    for (std::size_t i = 3; i < arguments.size(); ++i) {
        if (!GiveValue(display, arguments[i])) {
            std::fprintf(stderr, "%s: no such indicator or no number\n", arguments[i].c_str());
            return 2;
        }
    }
    display.CreateBitmap();
    QImage picture(std::max(1, display.GetWidth()), std::max(1, display.GetHeight()), QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        display.Paint(painter, picture.rect());
    }
    if (!picture.save(QString::fromStdString(arguments[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot be written\n", arguments[2].c_str());
        return 2;
    }
    std::printf("rendered %dx%d, %d indicators\n", picture.width(), picture.height(),
                CountIndicators(display));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        return Usage();
    }
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
