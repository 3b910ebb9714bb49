#include "conning/ch_conning.h"

#include "channels/channels_list.h"
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/module_conning.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_view.h"
#include "core/sources.h"
#include "events/event.h"
#include "events/src_event.h"
#include "shell/frame/menus.h"
#include "shell/frame/sys_command.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_root.h"
#include "support/ui/conning_stand_ins.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Builds one digital indicator's block with default properties. The order of `events` matters:
// they are the bindings tried in turn when a new window looks for a source, so an entry without a
// source gives way to the next.
std::string Digital(const std::string& name, QRect rect, std::vector<EVENT_DATA> events)
{
    std::string block;
    WriteLayoutBlock(block, {name, rect.x(), rect.y(), rect.width(), rect.height(), std::move(events)},
                     DIGITAL_PROPERTIES{});
    return block;
}

// `sections` decays to a pointer, so the compiler does not check its length; the loop reads three
// entries, and a caller must pass empty vectors for sections it leaves unused.
std::string Group(const std::string& name, int mode, std::vector<std::string> sections[3])
{
    ConningGroupBlock group{name, mode, "and", "or", {}};
    for (int i = 0; i < 3; ++i) {
        group.members[i] = sections[i];
    }
    std::string block;
    WriteGroupBlock(block, group);
    return block;
}

std::string Label(const std::string& name, QRect rect)
{
    std::string block;
    WriteLayoutBlock(block, {name, rect.x(), rect.y(), rect.width(), rect.height(), {}}, TEXT_PROPERTIES{});
    return block;
}

// Conning channels of a VDB of a fake root: the module, the channel list, the program's display
// factory, stand-in kinds and a source tree of two main sources.
class ConningChannel : public testing::Test
{
protected:
    // The order matters: the root is set and has its directory before the module's Init receives
    // it, and the channel types are finalised only after Init. The template and VDB folders must
    // exist before a test writes a template or creates a window, as `Template` creates no folder
    // itself.
    void SetUp() override
    {
        SetZennorith(&root);
        root.directory = environment.Path("config");
        ASSERT_TRUE(module->Init(&root));
        root.channelTypes.Finalise();
        module->SetDirectory(environment.Path("templates"));
        fs::create_directories(module->GetDirectory());
        fs::create_directories(environment.Path("vdb"));
        // The trailing slash is needed because file names are appended to this text directly, as
        // in `vdb.text + "bridge.cdc"`.
        vdb.text = environment.Path("vdb") + "/";
        root.vdb = &vdb;
        for (const char* name : {"HDT_TH", "VTG_S"}) {
            CEventTypeRecord record;
            record.name = name;
            types[name] = root.eventTypes.Register(record, false);
        }
        InstallConningDisplayFactory();
    }
    // The channels go first, while the display factory, the root and the module they were made
    // with are still in place. The module is a raw pointer ended through Destroy, so the fixture
    // must not delete it as well.
    void TearDown() override
    {
        channels.reset();
        SetConningDisplayFactory({});
        SetZennorith(nullptr);
        module->Destroy();
    }

    // Writes the blocks behind a layout head and scrambles the whole, the form in which the
    // channel reads a template. The head's 200 by 100 is the size the view later reports as its
    // preferred one.
    void Template(const std::string& file, const std::string& blocks)
    {
        WriteFileBytes(
            fs::path(module->GetDirectory()) / file,
            ScrambleLayout(LayoutHeadText({"W", 0, 0, 0, 0}, {"Bridge", 0, "", 200, 100}) + blocks));
    }

    // `type` must be one of the names registered in SetUp. The map's operator[] would insert an
    // unknown name with type 0 and hand back a source of the wrong type without any error.
    CESrc* Source(int main, int sub, const char* type)
    {
        return root.dispatcher.GetOrCreateEventSource({main, sub, 0, types[type]});
    }

    // An empty `extra` makes a new window that searches for its sources; a filled one is a saved
    // data block to restore. No sources are passed in, so whatever GetEvents lists later comes
    // from binding. Null means that creation was refused or gave another channel class.
    CChConning* Create(const std::string& layout, std::vector<std::uint8_t> extra = {})
    {
        SOURCES none;
        return dynamic_cast<CChConning*>(
            channels->CreateChannel("CONNING", none, "Window", {}, extra, layout, nullptr, 0, -1));
    }

    static CConningDisplay& Display(CChConning& channel)
    {
        return *dynamic_cast<CConningDisplay*>(channel.GetDisplay());
    }

    // Declaration order is construction order: the VDB takes the root's dispatcher and the channel
    // list takes both root and VDB, so neither may move above what it points to.
    TestRootEnvironment environment;
    FakeRoot root;
    FakeVdb vdb{&root.dispatcher};
    CModuleConning* module = new CModuleConning;
    std::unique_ptr<CChannelsList> channels = std::make_unique<CChannelsList>(&root, &vdb);
    std::map<std::string, int> types;
    ConningStandIns standIns;
};

// A new VDB binds each indicator to the first source its bindings find; a saved one restores its
// data block's bindings and does not search.
TEST_F(ConningChannel, ANewWindowBindsItselfASavedOneRestoresItsBindings)
{
    // Both sources fit the HDT_TH binding, so the test can tell which one is chosen: the search
    // takes 410/1, created first. The VTG_S binding ahead of it has no source and is skipped.
    CESrc* first = Source(410, 1, "HDT_TH");
    CESrc* second = Source(411, 2, "HDT_TH");
    Template("bridge.cdc", Digital("Heading", {0, 0, 50, 50}, {{"VTG_S", ""}, {"HDT_TH", ""}}) +
                               Digital("Idle", {50, 0, 50, 50}, {}));
    CChConning* channel = Create("bridge.cdc");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(ReadFileBytes(vdb.text + "bridge.cdc"),
              ReadFileBytes(fs::path(module->GetDirectory()) / "bridge.cdc"));
    EXPECT_EQ(Display(*channel).FindByName("Heading")->GetEventRef(), first->GetAddress());
    EXPECT_EQ(channel->GetEvents(), std::vector<CESrc*>{first});
    EXPECT_EQ(first->Channels(), std::vector<ISourceChannel*>{channel});

    // Moving the binding to the second source makes the stored block differ from what a search
    // would find. If the restored window searched, it would come back with 410/1.
    Display(*channel).SetIndicatorEvent(second->GetAddress(), "Heading");
    channel->StoreSettings();
    const std::vector<std::uint8_t> block = channel->GetExtra();
    EXPECT_EQ(block, Display(*channel).BuildBindingBlock());
    // No template named other.cdc exists, so success shows that the layout name comes from the
    // block. Restoring sets the indicator's address but does not attach the channel, hence the
    // empty event list.
    CChConning* restored = Create("other.cdc", block);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Display(*restored).FindByName("Heading")->GetEventRef(), second->GetAddress());
    EXPECT_TRUE(restored->GetEvents().empty());
    EXPECT_EQ(restored->GetLayoutName(), "bridge.cdc");
}

// A damaged block is reported and the window binds itself from its layout name; only whole records
// are read; a layout named by anything but a bare file name is refused.
TEST_F(ConningChannel, DamagedDataBlocksAndLayoutNames)
{
    CESrc* source = Source(410, 1, "HDT_TH");
    Template("bridge.cdc", Digital("Heading", {0, 0, 50, 50}, {{"HDT_TH", ""}}));
    // The block is a 256-byte layout name followed by 48-byte records. The 47 bytes at the end are
    // one short of a second record and must be ignored.
    std::vector<std::uint8_t> whole(256 + 48 + 47, 0);
    std::copy_n("bridge.cdc", 10, whole.begin());
    // Within the record, the main source starts at byte 0, the event type at byte 12 and the
    // indicator name at byte 16. Only the low byte of each number is written, so the type's number
    // must fit in one byte. No source with main 9 is created here; the address is taken as stored.
    whole[256] = 9;
    whole[256 + 12] = std::uint8_t(types["VTG_S"]);
    std::copy_n("Heading", 7, whole.begin() + 256 + 16);
    CChConning* partial = Create("ignored.cdc", whole);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(Display(*partial).FindByName("Heading")->GetEventRef(),
              (CSourceAddress{9, 0, 0, types["VTG_S"]}));

    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    // Two kinds of damage: 100 bytes are too short for the 256-byte name, and 300 times 'x' leaves
    // that name without a terminating zero. Each gives one message, boxes 0 and 1, and then binds
    // by search.
    std::vector<std::uint8_t> unterminated(300, 'x');
    for (const std::vector<std::uint8_t>& block : {std::vector<std::uint8_t>(100, 0), unterminated}) {
        CChConning* channel = Create("bridge.cdc", block);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(Display(*channel).FindByName("Heading")->GetEventRef(), source->GetAddress());
    }
    // Both names with a path are refused for their form, before the question of a missing file
    // arises; box 2 shows the different wording. The three refusals fill boxes 2 to 4.
    EXPECT_EQ(Create("../bridge.cdc"), nullptr);
    EXPECT_EQ(Create("sub/bridge.cdc"), nullptr);
    EXPECT_EQ(Create("missing.cdc"), nullptr);
    ASSERT_EQ(ui.boxes.size(), 5u);
    EXPECT_EQ(ui.boxes[0].text,
              "The stored indicator bindings of composite window \"Window\" are damaged; the "
              "indicators are bound anew.");
    EXPECT_EQ(ui.boxes[2].text,
              "Invalid layout file name of composite window \"Window\":\n\"../bridge.cdc\"");
    EXPECT_EQ(ui.boxes[4].text, "Can't open a template config file for conning display");
}

// Grouped members bind as a unit: the group takes the first member's source, and members whose source
// has another main source on the same sub source are passed over. Ungrouped members bind alone.
TEST_F(ConningChannel, GroupsBindTheirMembersByTheirMode)
{
    // The sources share sub source 1 but differ in main source, 410 against 700. In "On" (mode 1),
    // A comes first and fixes 410, so B, which could only use 700, stays unbound. In "Off" (mode
    // 0), C binds to 700 by itself and the group keeps an empty address.
    CESrc* heading = Source(410, 1, "HDT_TH");
    CESrc* speed = Source(700, 1, "VTG_S");
    std::vector<std::string> on[3] = {
        {Digital("A", {0, 0, 5, 5}, {{"HDT_TH", ""}})}, {Digital("B", {0, 0, 5, 5}, {{"VTG_S", ""}})}, {}};
    std::vector<std::string> off[3] = {{}, {}, {Digital("C", {0, 0, 5, 5}, {{"VTG_S", ""}})}};
    Template("groups.cdc", Group("On", 1, on) + Group("Off", 0, off));
    CChConning* channel = Create("groups.cdc");
    ASSERT_NE(channel, nullptr);
    CConningDisplay& display = Display(*channel);
    EXPECT_EQ(display.FindByName("On")->GetEventRef(), heading->GetAddress());
    EXPECT_EQ(display.FindByName("A")->GetEventRef(), heading->GetAddress());
    EXPECT_EQ(display.FindByName("B")->GetEventRef(), CSourceAddress());
    EXPECT_EQ(display.FindByName("Off")->GetEventRef(), CSourceAddress());
    EXPECT_EQ(display.FindByName("C")->GetEventRef(), speed->GetAddress());
    EXPECT_EQ(channel->GetEvents(), (std::vector<CESrc*>{heading, speed}));
}

// Taking over another window's bindings attaches the channel to each source once, however often.
TEST_F(ConningChannel, TakingOverBindingsAttachesEachSourceOnce)
{
    CESrc* heading = Source(410, 1, "HDT_TH");
    Template("bridge.cdc", Digital("Heading", {0, 0, 50, 50}, {{"HDT_TH", ""}}));
    CChConning* source = Create("bridge.cdc");
    // The target's indicator has no bindings of its own but bears the same name as the source's,
    // so the address it gets later can only come from BindSources.
    Template("empty.cdc", Digital("Heading", {0, 0, 50, 50}, {}));
    CChConning* target = Create("empty.cdc");
    ASSERT_TRUE(source && target);
    EXPECT_EQ(Display(*target).FindByName("Heading")->GetEventRef(), CSourceAddress());
    target->BindSources(*source);
    target->BindSources(*source);
    EXPECT_EQ(target->GetEvents(), std::vector<CESrc*>{heading});
    EXPECT_EQ(std::count(heading->Channels().begin(), heading->Channels().end(), target), 1);
    EXPECT_EQ(Display(*target).FindByName("Heading")->GetEventRef(), heading->GetAddress());
    EXPECT_EQ(Display(*target).FindByName("Heading")->GetEvents().GetCount(), 1);
    target->UnbindSources();
    EXPECT_TRUE(target->GetEvents().empty());
    EXPECT_FALSE(heading->HasChannel(target));
    EXPECT_EQ(Display(*target).FindByName("Heading")->GetEventRef(), CSourceAddress());
}

// The module reaches the open windows through the root's channel list, which the fixture does not
// set, so the test sets it before saving. Each layout lands in the folder under its own file name,
// scrambled, and must be unscrambled before its text can be searched.
TEST_F(ConningChannel, SavingTheVdbConfigurationWritesEveryWindowsLayout)
{
    Template("one.cdc", Digital("A", {0, 0, 5, 5}, {}));
    Template("two.cdc", Digital("B", {0, 0, 5, 5}, {}));
    ASSERT_TRUE(Create("one.cdc") && Create("two.cdc"));
    root.channelsList = channels.get();
    const std::string folder = environment.Path("saved") + "/";
    fs::create_directories(folder);
    module->SaveVdbConfiguration(folder);
    EXPECT_NE(UnscrambleLayout(ReadFileBytes(folder + "one.cdc")).find("DIGITAL INDICATOR (\"A\")"),
              std::string::npos);
    EXPECT_NE(UnscrambleLayout(ReadFileBytes(folder + "two.cdc")).find("DIGITAL INDICATOR (\"B\")"),
              std::string::npos);
}

// The conning module's share of a VDB save, where no file may grow past a few bytes: each layout keeps
// its old bytes, the save says it failed and a message names the file and the cause.
class FailedSaves : public ConningChannel
{
};

TEST_F(FailedSaves, ConningLayoutsKeepTheirOldFiles)
{
    Template("one.cdc", Digital("A", {0, 0, 5, 5}, {}));
    ASSERT_TRUE(Create("one.cdc"));
    root.channelsList = channels.get();
    const std::string folder = environment.Path("saved") + "/";
    fs::create_directories(folder);
    WriteFileBytes(folder + "one.cdc", "old layout");

    // The size limit is set in a child process, so that the test process can still write its own
    // files. The message boxes are recorded in the child too, and therefore travel back as text in
    // the reply.
    const std::optional<std::string> reply = RunInChildProcess([&] {
        FakeUserInterface ui;
        const ExpectMessageBoxes expect;
        const FileSizeLimit limit(4);
        // If the limit cannot be applied, the save is not even tried and the reply reads "saved",
        // which fails the test instead of letting it pass without having tested anything.
        std::string text = limit.Applied() && !module->SaveVdbConfiguration(folder) ? "failed" : "saved";
        for (const MessageBoxRequest& box : ui.boxes) {
            text += "\n" + box.text;
        }
        return text;
    });

    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->starts_with("failed\n")) << *reply;
    EXPECT_NE(reply->find("\"" + folder + "one.cdc\"\n" + std::strerror(EFBIG)), std::string::npos) << *reply;
    EXPECT_EQ(ReadFileBytes(folder + "one.cdc"), "old layout");
    // The old layout must be the sole entry left: a failed save may not leave a partly written
    // file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The view: it attaches the display, shows no data, hands on the playback commands, offers its two
// commands and stores its size index and its "Hide unconfigured" switch in the page.
TEST_F(ConningChannel, TheViewDrivesItsDisplay)
{
    CESrc* heading = Source(410, 1, "HDT_TH");
    Template("bridge.cdc", Label("Title", {0, 0, 50, 20}) +
                               Digital("Heading", {50, 0, 50, 50}, {{"HDT_TH", ""}}) +
                               Digital("Idle", {100, 0, 50, 50}, {}));
    CChConning* channel = Create("bridge.cdc");
    ASSERT_NE(channel, nullptr);
    CConningView view(nullptr, channel);
    CConningDisplay& display = Display(*channel);
    StandInIndicator& value = *FindStandIn(display, "Heading");
    EXPECT_EQ(value.GetParent(), &view);
    // Building the view already shows no data once; the later count of 2 includes this one.
    EXPECT_EQ(value.noData, 1);
    EXPECT_EQ(display.GetCaption(), "Window");
    EXPECT_EQ(view.GetPreferredSize(), QSize(200, 100));
    EXPECT_TRUE(view.SupportsSysCommand(kScCaption));
    EXPECT_FALSE(view.SupportsSysCommand(kScZoomUp));
    EXPECT_EQ(view.GetToolTip().GetTools().size(), 2u);

    // The first send carries no double value and must not reach the indicator; after 3.5 is set,
    // the same event does. The recorded list therefore holds one value, not two.
    CEvent event("");
    event.address = heading->GetAddress();
    view.OnEvent(&event);
    event.SetValueDouble(3.5);
    view.OnEvent(&event);
    EXPECT_EQ(value.values, std::vector<double>{3.5});
    for (const int command : {RESET, START_PLAY, STOP_PLAY, PAUSE_SOUND, RESUME_SOUND, NODATA}) {
        const std::unique_ptr<CEvent> sent(CEvent::CEventCommand(CTimeValue(), command));
        view.OnEvent(sent.get());
    }
    EXPECT_EQ(value.noData, 2);
    EXPECT_EQ(value.calls, (std::vector<std::string>{"start", "stop", "pause"}));

    // An index that is too high is stored as the highest one, so 7 becomes 5, while 3 is kept as
    // it is.
    view.SetSizeIndex(7);
    EXPECT_EQ(channel->GetPageState().sizeIndex, 5);
    view.SetSizeIndex(3);
    EXPECT_EQ(channel->GetPageState().sizeIndex, 3);

    // The mouse move comes first because the menu refers to the indicator last under the pointer.
    // The view adds to a menu that already holds a frame item: one item, a separator and two
    // commands make the four actions expected below.
    const auto menuAt = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), view.mapToGlobal(QPointF(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        auto menu = std::make_unique<QMenu>();
        menu->addAction("frame item");
        EXPECT_TRUE(view.BuildContextMenu(menu.get(), true));
        return menu;
    };
    // Returns null for a missing command. In calls such as `item(*menuAt(...), ...)` the temporary
    // menu lives until the end of the full expression, so the action may be used there but not
    // kept.
    const auto item = [](QMenu& menu, int id) {
        for (QAction* action : menu.actions()) {
            if (GetCommandId(action) == id) {
                return action;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    // With the layout's own size, widget points equal layout points: (60, 10) hits "Heading", (10,
    // 10) the label, (10, 90) nothing and (110, 10) "Idle". Neither the label nor the empty spot
    // enables the properties command.
    view.resize(200, 100);
    auto menu = menuAt({60, 10});
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_TRUE(item(*menu, CConningView::kIndicatorProperties)->isEnabled());
    EXPECT_FALSE(item(*menu, CConningView::kHideUnconfigured)->isChecked());
    EXPECT_EQ(view.GetMenuIndicator(), &value);
    EXPECT_FALSE(item(*menuAt({10, 10}), CConningView::kIndicatorProperties)->isEnabled());
    EXPECT_FALSE(item(*menuAt({10, 90}), CConningView::kIndicatorProperties)->isEnabled());
    EXPECT_TRUE(item(*menuAt({110, 10}), CConningView::kIndicatorProperties)->isEnabled());

    // The switch is stored inverted: 0 means that unconfigured indicators are hidden. "Idle" has
    // no bindings and disappears, so the point that offered its properties before no longer does.
    EXPECT_TRUE(view.OnCommand(CConningView::kHideUnconfigured));
    EXPECT_EQ(channel->GetPageState().settings.conning, 0);
    EXPECT_TRUE(item(*menuAt({110, 10}), CConningView::kHideUnconfigured)->isChecked());
    EXPECT_FALSE(item(*menuAt({110, 10}), CConningView::kIndicatorProperties)->isEnabled());
    // The properties command counts as handled even though the last menu was opened over no
    // visible indicator; an id that is not the view's own returns false.
    EXPECT_TRUE(view.OnCommand(CConningView::kIndicatorProperties));
    EXPECT_FALSE(view.OnCommand(32845));
}

// The channel's display owns the indicators, and they outlive the view. Closing must clear their
// parent, since a Qt parent deletes its children and the display would be left with dangling
// pointers. The no-data count of 2 is one for opening and one for closing. A view without a
// channel must also work and has no display.
TEST_F(ConningChannel, TheViewLetsItsIndicatorsGoWhenItCloses)
{
    Template("bridge.cdc", Digital("Heading", {0, 0, 50, 50}, {}));
    CChConning* channel = Create("bridge.cdc");
    ASSERT_NE(channel, nullptr);
    StandInIndicator& value = *FindStandIn(Display(*channel), "Heading");
    {
        CConningView view(nullptr, channel);
        EXPECT_TRUE(value.IsAttached());
    }
    EXPECT_FALSE(value.IsAttached());
    EXPECT_EQ(value.GetParent(), nullptr);
    EXPECT_EQ(value.noData, 2);
    CConningView empty(nullptr, nullptr);
    EXPECT_EQ(empty.GetDisplay(), nullptr);
}

} // namespace
