/*
 * Reads the include lines of a source tree as text and reports those that break the layer rules.
 * Layers::FromBuild takes the rules from strings the build passes in; Locate gives a path its side
 * and top folder, ReadIncludes lists a file's includes, and LayerViolations puts each pair through
 * the rule for the including side. A second walk, ReaderViolations, checks the grammar and scanner
 * files. Both run on the real tree, where a violation is a test failure, and on small trees
 * written to a temporary folder, where the exact list of messages is expected.
 */
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Empty parts are dropped, so doubled, leading or trailing separators do no harm: "a  b" split at
// blanks gives a and b.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// The layers as the build defines them (cmake/Sources.cmake).
struct Layers
{
    std::map<std::string, int> rank;                         // engine folder -> layer, bottom 0
    std::map<std::string, std::set<std::string>> sideAllows; // side folder -> folders it may include
    // Top folders whose files all count as user interface, whether or not they lie under a ui/
    // folder.
    std::set<std::string> uiOnly;
    std::map<std::string, int> shellRank; // room of shell/ -> rank, bottom 0
    // A set without ranks, since no room of dialogs/ may include another.
    std::set<std::string> dialogRooms;
    std::set<std::string> guiHeaders; // file names in Qt Gui's and Qt Widgets' header folders

    static Layers FromBuild()
    {
        Layers layers;
        // Layers are separated by bars from the bottom up, the folders of one layer by blanks: "a
        // b|c" gives a and b rank 0 and c rank 1.
        const std::vector<std::string> ranks = Split(ZNR_ENGINE_LAYERS, '|');
        for (size_t r = 0; r < ranks.size(); ++r) {
            for (const std::string& folder : Split(ranks[r], ' ')) {
                layers.rank[folder] = int(r);
            }
        }
        for (const std::string& side : Split(ZNR_ENGINE_SIDE_FOLDERS, '|')) {
            // An entry reads "folder:allowed allowed"; the colon must be there, as the text on
            // either side of it is cut out by its position.
            const size_t colon = side.find(':');
            const std::vector<std::string> allowed = Split(side.substr(colon + 1), ' ');
            layers.sideAllows[side.substr(0, colon)] = {allowed.begin(), allowed.end()};
        }
        for (const std::string& folder : Split(ZNR_UI_ONLY_DIRS, ' ')) {
            layers.uiOnly.insert(folder);
        }
        const std::vector<std::string> rooms = Split(ZNR_SHELL_ROOMS, ' ');
        for (size_t r = 0; r < rooms.size(); ++r) {
            layers.shellRank[rooms[r]] = int(r);
        }
        for (const std::string& room : Split(ZNR_DIALOG_ROOMS, ' ')) {
            layers.dialogRooms.insert(room);
        }
        for (const std::string& dir : Split(ZNR_GUI_HEADER_DIRS, '|')) {
            // The names are taken as they stand in the folder, those without an extension
            // included, so that <QImage> is found as well as a name ending in .h.
            for (const auto& entry : fs::directory_iterator(dir)) {
                layers.guiHeaders.insert(entry.path().filename().string());
            }
        }
        return layers;
    }
};

// Decides which rules apply. Engine, Ui and Quendel files are checked against their own rules, an
// Unplaced file is reported for its folder alone, and the includes of Program and Outside files
// are not judged.
enum class Side
{
    Engine,
    Ui,
    Quendel,
    Program,
    Unplaced,
    Outside
};

struct Place
{
    Side side = Side::Outside;
    std::string folder;
};

// Where a path relative to the source root belongs.
Place Locate(const Layers& layers, const fs::path& relative)
{
    // The path must not be empty, since its first part is read straight away.
    const std::string top = relative.begin()->string();
    if (relative == "main.cpp") {
        return {Side::Program, top};
    }
    // A single part means a file directly in the root, which belongs to no folder and so to no
    // layer.
    if (std::next(relative.begin()) == relative.end()) {
        return {Side::Outside, top};
    }
    // This comes before the engine check, so modules/nmea/ui/page.h is user interface although
    // modules/ is an engine folder. A part named "ui" counts at any depth.
    const bool inUi =
        std::any_of(relative.begin(), relative.end(), [](const fs::path& p) { return p == "ui"; });
    if (layers.uiOnly.count(top) || inUi) {
        return {Side::Ui, top};
    }
    if (top == "msgtext") {
        return {Side::Quendel, top};
    }
    if (layers.rank.count(top) || layers.sideAllows.count(top)) {
        return {Side::Engine, top};
    }
    // The prefix takes in every build folder, such as build-debug, and the hidden folders.
    if (top == "tests" || top == "bench" || top == "cmake" || top.starts_with("build") ||
        top.starts_with(".")) {
        return {Side::Outside, top};
    }
    // A folder that nobody has listed is reported, so a new one cannot stay outside the rules
    // unnoticed.
    return {Side::Unplaced, top};
}

struct Include
{
    std::string name;
    bool angled = false;
    int line = 0;
};

// Works line by line without a preprocessor: an include inside a block comment or a disabled #if
// is listed too, while one behind // is not, because its line does not start with '#'.
std::vector<Include> ReadIncludes(const fs::path& file)
{
    std::vector<Include> includes;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') {
            continue;
        }
        // Blanks may stand before and after the '#', so "  # include <QtWidgets/QLabel>" is read
        // like the plain form.
        const size_t word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string::npos || line.compare(word, 7, "include") != 0) {
            continue;
        }
        const size_t open = line.find_first_of("\"<", word + 7);
        // Without an opening quote or bracket, as when a macro names the header, the close is npos
        // as well and the line is passed over. The closing sign has to match the opening one.
        const size_t close =
            open == std::string::npos ? open : line.find(line[open] == '<' ? '>' : '"', open + 1);
        if (close != std::string::npos) {
            includes.push_back({line.substr(open + 1, close - open - 1), line[open] == '<', number});
        }
    }
    return includes;
}

// Caught by the module prefix or by the bare file name, so <QtWidgets/QLabel> and <QImage> both
// count. The folder in front of the name plays no part in the second test.
bool IsGuiHeader(const Layers& layers, const std::string& name)
{
    return name.starts_with("QtGui/") || name.starts_with("QtWidgets/") ||
           layers.guiHeaders.count(fs::path(name).filename().string()) > 0;
}

// Why an engine file may not include the target; empty when it may.
std::string EngineRule(const Layers& layers, const Place& from, const Place& to, const std::string& name)
{
    switch (to.side) {
    case Side::Ui:
        return "the engine includes no user-interface header";
    case Side::Program:
        return "nothing includes the program";
    case Side::Quendel:
        return name == "msgtext/quendel.h" ? "" : "Quendel is reached through its exported interface only";
    case Side::Engine:
        break;
    // Targets that are Outside or Unplaced are not held against the including file; a file lying
    // in an unplaced folder is reported on its own account.
    default:
        return {};
    }
    if (from.folder == to.folder) {
        return {};
    }
    // A side folder has no rank. Its own list decides alone, and the ranks below are not looked
    // at.
    if (const auto side = layers.sideAllows.find(from.folder); side != layers.sideAllows.end()) {
        return side->second.count(to.folder) ? ""
                                             : from.folder + "/ includes only what cmake/Sources.cmake names";
    }
    const auto target = layers.rank.find(to.folder);
    // The target is an engine folder without a rank, so it is a side folder, and ranked folders
    // may not include those.
    if (target == layers.rank.end()) {
        return "only the folder's own side folder, and the user interface, include " + to.folder + "/";
    }
    // Folders of the same layer may include each other. The lookup with at() finds its key: an
    // engine folder is either ranked or a side folder, and the side folders have returned above.
    return target->second <= layers.rank.at(from.folder) ? "" : to.folder + "/ is a higher layer";
}

// The room of a folder with rooms (shell/, dialogs/) a path lies in; empty for the shared files at
// the folder's top and outside it.
std::string Room(const fs::path& relative, const std::string& top)
{
    auto part = relative.begin();
    // The order of the tests matters, as the third one moves on to the second part.
    // "shell/ruler/ruler.h" gives "ruler"; in "shell/colors.h" the second part is the file itself,
    // so the room is empty.
    if (part == relative.end() || *part != top || ++part == relative.end() ||
        std::next(part) == relative.end()) {
        return {};
    }
    return part->string();
}

// The room every include of a file is checked against, with its folder; empty outside rooms.
struct Rooms
{
    std::string top;
    std::string room;

    static Rooms Of(const fs::path& relative)
    {
        for (const char* top : {"shell", "dialogs"}) {
            if (const std::string room = Room(relative, top); !room.empty()) {
                return {top, room};
            }
        }
        // A shared file keeps its folder but has no room: "shell/colors.cpp" gives "shell" and "".
        // A file elsewhere gives two empty strings, and RoomRule then allows everything.
        const std::string top = relative.begin()->string();
        return {top == "shell" || top == "dialogs" ? top : "", ""};
    }
    // LayerViolations must ask this before it applies ShellRule, which looks up the including room
    // with at() and would throw for a room that has no rank.
    bool Known(const Layers& layers) const
    {
        return room.empty() ||
               (top == "shell" ? layers.shellRank.count(room) : layers.dialogRooms.count(room));
    }
};

// Why a file of the shell may not include the target; empty when it may.
std::string ShellRule(const Layers& layers, const std::string& fromRoom, const fs::path& to)
{
    const std::string toRoom = Room(to, "shell");
    // An empty room stands for the shell's shared files as well as for targets outside shell/;
    // both are allowed from any room.
    if (toRoom.empty() || toRoom == fromRoom) {
        return {};
    }
    if (fromRoom.empty()) {
        return "the shell's shared files include no room";
    }
    const auto target = layers.shellRank.find(toRoom);
    // A target room without a rank is let through here; the files in it are reported by
    // themselves.
    return target == layers.shellRank.end() || target->second <= layers.shellRank.at(fromRoom)
               ? ""
               : "shell/" + toRoom + "/ is a higher room";
}

// Why a dialog may not include the target; empty when it may.
std::string DialogRule(const std::string& fromRoom, const fs::path& to)
{
    const std::string toRoom = Room(to, "dialogs");
    if (toRoom.empty() || toRoom == fromRoom) {
        return {};
    }
    return fromRoom.empty() ? "the dialogs' kit includes no room"
                            : "dialogs/" + fromRoom + "/ includes only its own room and the kit";
}

// Why a file of a folder with rooms may not include the target; empty when it may.
std::string RoomRule(const Layers& layers, const Rooms& from, const fs::path& to)
{
    // Rooms limit a file within its own top folder only: a dialog may include any room of the
    // shell, and the shell any room of the dialogs.
    if (from.top == "shell") {
        return ShellRule(layers, from.room, to);
    }
    return from.top == "dialogs" ? DialogRule(from.room, to) : "";
}

// Every broken rule as "file:line: why".
std::vector<std::string> LayerViolations(const Layers& layers, const fs::path& sourceRoot)
{
    std::vector<std::string> found;
    // Grammar and scanner sources are read too, since the includes in them end up in the generated
    // code.
    const std::set<std::string> kinds = {".h", ".cpp", ".c", ".y", ".l"};
    auto it = fs::recursive_directory_iterator(sourceRoot);
    for (; it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), sourceRoot);
        // The two made-up parts turn the folder into a path of a file deep inside it. "core" alone
        // has one part and would count as Outside, like a file in the root, and its whole tree
        // would be skipped.
        if (it->is_directory() && Locate(layers, relative / "x" / "y").side == Side::Outside) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !kinds.count(it->path().extension().string())) {
            continue;
        }
        const Place from = Locate(layers, relative);
        const std::string where = relative.generic_string();
        // One message for the file; its includes are not read, because there is no rule to hold
        // them to.
        if (from.side == Side::Unplaced) {
            found.push_back(where + ": folder " + from.folder + "/ has no place in the layers");
            continue;
        }
        const Rooms rooms = Rooms::Of(relative);
        if (!rooms.Known(layers)) {
            found.push_back(where + ": folder " + rooms.top + "/" + rooms.room + "/ has no place among the " +
                            (rooms.top == "shell" ? "shell's" : "dialogs'") + " rooms");
            continue;
        }
        for (const Include& include : ReadIncludes(it->path())) {
            const std::string at = where + ":" + std::to_string(include.line) + ": <" + include.name + ">: ";
            if (include.angled) {
                // Quendel is judged by the first letter: an angled name beginning with a capital Q
                // counts as Qt.
                if (from.side == Side::Quendel && include.name.starts_with("Q")) {
                    found.push_back(at + "Quendel uses no Qt");
                } else if (from.side == Side::Engine && IsGuiHeader(layers, include.name)) {
                    found.push_back(at + "the engine uses no Qt Gui or Qt Widgets");
                }
                // Angled includes are checked for Qt alone and not against the folders.
                continue;
            }
            // A name without a slash is taken to lie beside the including file, so it gets that
            // file's place and passes the folder and room rules.
            const bool local = include.name.find('/') == std::string::npos;
            const Place to = local ? from : Locate(layers, include.name);
            std::string why;
            if (from.side == Side::Quendel) {
                why = to.side == Side::Quendel ? "" : "Quendel links nothing of Zennorith";
            } else if (from.side == Side::Ui) {
                // User interface files may include every layer of the engine; what binds them is
                // the program and the rooms.
                why = to.side == Side::Program ? "nothing includes the program"
                      : local                  ? ""
                                               : RoomRule(layers, rooms, include.name);
            } else if (from.side == Side::Engine) {
                why = EngineRule(layers, from, to, include.name);
            }
            if (!why.empty()) {
                found.push_back(at + why);
            }
        }
    }
    // The order in which a directory is walked is not fixed; sorting lets the tests compare whole
    // lists.
    std::sort(found.begin(), found.end());
    return found;
}

// Every generated reader prefixes its token names and reads through the shared line-end input.
std::vector<std::string> ReaderViolations(const fs::path& sourceRoot)
{
    std::vector<std::string> found;
    auto it = fs::recursive_directory_iterator(sourceRoot);
    for (; it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Tested on the folder's own name at every depth, unlike the walk above, which goes by the
        // top folder.
        if (it->is_directory() && (name.starts_with("build") || name.starts_with(".") || name == "tests")) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string where = fs::relative(it->path(), sourceRoot).generic_string();
        const std::string text = it->is_regular_file() ? ReadFileBytes(it->path()) : std::string();
        // The text is compared character by character, so a changed space in the %define counts as
        // missing.
        if (name.ends_with("_parser.y") &&
            text.find("%define api.token.prefix {TOK_}") == std::string::npos) {
            found.push_back(where + ": no %define api.token.prefix {TOK_}");
        }
        // Both are needed: the include alone does not make the scanner use the shared input, which
        // YY_INPUT has to do.
        if (name.ends_with("_lex.l") &&
            (text.find("#include \"platform/flex_input.h\"") == std::string::npos ||
             text.find("#define YY_INPUT(buffer, result, size) result = "
                       "yyextra->Read(buffer, std::size_t(size))") == std::string::npos)) {
            found.push_back(where + ": does not read through CFlexInput");
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The stream lives for this statement only and is closed at its end, so the file is complete
    // when a walk reads it.
    std::ofstream(path) << text;
}

TEST(Layering, TheSourceTreeKeepsItsLayers)
{
    const Layers layers = Layers::FromBuild();
    // Were the folders of the Qt headers wrong or empty, the check by bare file name would find
    // nothing and pass. Two well-known classes, one from each module, guard against that.
    ASSERT_TRUE(layers.guiHeaders.count("QWidget") && layers.guiHeaders.count("QImage"));
    for (const std::string& violation : LayerViolations(layers, ZNR_SOURCE_DIR)) {
        // Adds a failure without stopping, so one run shows every violation.
        ADD_FAILURE() << violation;
    }
}

TEST(Layering, EveryGeneratedReaderReadsThroughTheSharedInput)
{
    for (const std::string& violation : ReaderViolations(ZNR_SOURCE_DIR)) {
        ADD_FAILURE() << violation;
    }
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // Both files lack what the check looks for, which shows that it can fail. The expected list is
    // sorted, so old_lex.l comes before old_parser.y.
    WriteFile(root / "events/old_parser.y", "%define api.prefix {old_}\n");
    WriteFile(root / "events/old_lex.l", "%option reentrant\n");
    EXPECT_EQ(ReaderViolations(root),
              (std::vector<std::string>{"events/old_lex.l: does not read through CFlexInput",
                                        "events/old_parser.y: no %define api.token.prefix {TOK_}"}));
}

TEST(Layering, EveryBrokenRuleNamesItsFile)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    WriteFile(root / "core/up.cpp", "#include \"core/fine.h\"\n#include \"events/event.h\"\n");
    // QString is allowed in the engine. The third line has blanks around its '#' and must still be
    // recognised.
    WriteFile(root / "events/picture.h",
              "#include <QString>\n#include <QImage>\n  # include <QtWidgets/QLabel>\n");
    // Expected to give no message: both targets are in layers that modules/ may use.
    WriteFile(root / "modules/nmea/ok.cpp", "#include \"channels/c.h\"\n#include \"modules/vdr_base/v.h\"\n");
    WriteFile(root / "modules/nmea/window.cpp", "#include \"modules/nmea/ui/page.h\"\n");
    // Lies under ui/, so the widget header and the include of root/ are both in order, while
    // window.cpp beside that folder may not include its page.h.
    WriteFile(root / "modules/nmea/ui/page.cpp", "#include <QWidget>\n#include \"root/zennorith.h\"\n");
    WriteFile(root / "simulator/writer.cpp", "#include \"core/time_value.h\"\n#include \"events/event.h\"\n");
    WriteFile(root / "msgtext/text.cpp", "#include \"msgtext/codepage.h\"\n#include \"platform/clock.h\"\n"
                                         "#include <QString>\n");
    WriteFile(root / "root/vdb.cpp", "#include \"app/builtin_modules.h\"\n#include \"local.h\"\n");
    // An empty file is enough, since an unplaced folder is reported before any include is read.
    WriteFile(root / "stray/thing.cpp", "");
    // The same include that is wrong in root/vdb.cpp goes unreported here, because tests/ is not
    // walked.
    WriteFile(root / "tests/core/anything.cpp", "#include \"app/builtin_modules.h\"\n");

    // The files are made up but the layers are the build's own, so a change of the layers there
    // may call for a change of this list.
    EXPECT_EQ(
        LayerViolations(Layers::FromBuild(), root),
        (std::vector<std::string>{
            "core/up.cpp:2: <events/event.h>: events/ is a higher layer",
            "events/picture.h:2: <QImage>: the engine uses no Qt Gui or Qt Widgets",
            "events/picture.h:3: <QtWidgets/QLabel>: the engine uses no Qt Gui or Qt Widgets",
            "modules/nmea/window.cpp:1: <modules/nmea/ui/page.h>: the engine includes no user-interface "
            "header",
            "msgtext/text.cpp:2: <platform/clock.h>: Quendel links nothing of Zennorith",
            "msgtext/text.cpp:3: <QString>: Quendel uses no Qt",
            "root/vdb.cpp:1: <app/builtin_modules.h>: app/ is a higher layer",
            "simulator/writer.cpp:2: <events/event.h>: simulator/ includes only what cmake/Sources.cmake "
            "names",
            "stray/thing.cpp: folder stray/ has no place in the layers",
        }));
}

TEST(Layering, TheShellsRoomsIncludeDownwardOnly)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    WriteFile(root / "shell/colors.cpp", "#include \"shell/colors.h\"\n#include \"shell/ruler/ruler.h\"\n");
    // Its own room, a shared file and a dialog header are fine; the fourth line reaches up to the
    // frame.
    WriteFile(root / "shell/controls/picker.cpp",
              "#include \"shell/controls/popup.h\"\n#include \"shell/colors.h\"\n"
              "#include \"dialogs/idialogs.h\"\n#include \"shell/frame/main_frame.h\"\n");
    // Gives no message: the first include has no folder, and controls/ is not ranked above ruler/.
    WriteFile(root / "shell/ruler/ruler.cpp",
              "#include \"ruler_model.h\"\n#include \"shell/controls/color_edit.h\"\n");
    WriteFile(root / "shell/frame/main_frame.cpp",
              "#include \"shell/ruler/ruler.h\"\n#include \"shell/app/zennorith_app.h\"\n");
    // Including the frame is the allowed direction. The stray target brings no message here; the
    // file in shell/stray/ does.
    WriteFile(root / "shell/app/zennorith_app.cpp",
              "#include \"shell/frame/main_frame.h\"\n#include \"shell/stray/x.h\"\n");
    // Named once and without a line number: the room is unknown, so the include is not looked at.
    WriteFile(root / "shell/stray/thing.cpp", "#include \"shell/app/zennorith_app.h\"\n");
    WriteFile(root / "dialogs/dialog.cpp", "#include \"shell/app/zennorith_app.h\"\n");

    EXPECT_EQ(LayerViolations(Layers::FromBuild(), root),
              (std::vector<std::string>{
                  "shell/colors.cpp:2: <shell/ruler/ruler.h>: the shell's shared files include no room",
                  "shell/controls/picker.cpp:4: <shell/frame/main_frame.h>: shell/frame/ is a higher room",
                  "shell/frame/main_frame.cpp:2: <shell/app/zennorith_app.h>: shell/app/ is a higher room",
                  "shell/stray/thing.cpp: folder shell/stray/ has no place among the shell's rooms",
              }));
}

TEST(Layering, TheDialogsRoomsIncludeOnlyTheKit)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    WriteFile(root / "dialogs/znr_dialog.cpp",
              "#include \"dialogs/znr_dialog.h\"\n#include \"dialogs/store/dlg_wait.h\"\n");
    // Own room, kit and shell are allowed; the fourth line goes to a neighbouring room and is the
    // one reported.
    WriteFile(root / "dialogs/store/dlg_database.cpp",
              "#include \"dialogs/store/vdb_rows.h\"\n#include \"dialogs/znr_dialog.h\"\n"
              "#include \"shell/frame/main_frame.h\"\n#include \"dialogs/playback/dlg_find.h\"\n");
    WriteFile(root / "dialogs/playback/dlg_find.cpp",
              "#include \"dlg_find.h\"\n#include \"dialogs/windows/page_bits.h\"\n");
    WriteFile(root / "dialogs/stray/dlg_new.cpp", "#include \"dialogs/znr_dialog.h\"\n");
    // The rule binds the dialogs among themselves, so the shell may include a dialog from its
    // room.
    WriteFile(root / "shell/frame/main_frame.cpp", "#include \"dialogs/store/dlg_database.h\"\n");

    EXPECT_EQ(
        LayerViolations(Layers::FromBuild(), root),
        (std::vector<std::string>{
            "dialogs/playback/dlg_find.cpp:2: <dialogs/windows/page_bits.h>: dialogs/playback/ includes "
            "only its own room and the kit",
            "dialogs/store/dlg_database.cpp:4: <dialogs/playback/dlg_find.h>: dialogs/store/ includes only "
            "its own room and the kit",
            "dialogs/stray/dlg_new.cpp: folder dialogs/stray/ has no place among the dialogs' rooms",
            "dialogs/znr_dialog.cpp:2: <dialogs/store/dlg_wait.h>: the dialogs' kit includes no room",
        }));
}

} // namespace
