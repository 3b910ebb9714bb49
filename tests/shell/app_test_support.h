/*
 * Lets a test start the real application and main frame over a fake root and read back the
 * resulting calls in order. The fixture wraps a real channel list in a recorder and hands that to
 * the fake VDB, so calls made through the VDB can be logged and still carried out. The recorder
 * writes into the event loader's own call list, which puts both in one sequence. Set-up makes the
 * fixture's root the global one; tear-down dismantles the parts in dependency order and restores
 * the former root.
 */
#pragma once

#include "channels/channel_kinds.h"
#include "channels/channels_list.h"
#include "control_test_support.h"
#include "core/cmd_ui.h"
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "events/event.h"
#include "events/ireport_channel.h"
#include "platform/profile.h"
#include "shell/app/recent_file_list.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/menus.h"
#include "support/fake_event_loader.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/test_root.h"
#include "support/ui/fake_dialogs.h"
#include "support/ui/test_data_wnd.h"

#include <QApplication>
#include <list>
#include <memory>
#include <string>
#include <vector>

// The real channel list, with the broadcasts of the ruler's and the commands' sequences written into
// a shared log ("SendJump(<ms>)", "SendCommand(<code>)") beside the playback clock's calls.
class RecordingChannels final : public IVdbChannelsList
{
public:
    // Keeps references only, so both the list and the log must outlive this object.
    RecordingChannels(CChannelsList& list, std::vector<std::string>& log) : m_list(list), m_log(log) {}

    CChannel* CreateChannel(const std::string& typeName, SOURCES& addresses, const std::string& name,
                            const std::string& defaultName, const std::vector<std::uint8_t>& extra,
                            const std::string& parameterText, const PageViews* pages, int pane,
                            int groupBits) override
    {
        // The address count is taken before the list gets its non-const reference, so it shows
        // what the caller passed. Type "VIEWS", name "A" and no addresses give
        // "CreateChannel(VIEWS,A,0)".
        m_log.push_back("CreateChannel(" + typeName + "," + name + "," +
                        std::to_string(addresses.GetCount()) + ")");
        return m_list.CreateChannel(typeName, addresses, name, defaultName, extra, parameterText, pages, pane,
                                    groupBits);
    }
    // Forwarded without a log entry, like the other one-line overrides here, so a test cannot find
    // such a call in the log.
    void RemoveChannel(CChannel* channel) override { m_list.RemoveChannel(channel); }
    bool Load(const std::string& path) override { return m_list.Load(path); }
    bool Save(const std::string& path) override { return m_list.Save(path); }
    bool RemoveAll() override { return m_list.RemoveAll(); }
    const std::string& GetErrorText() const override { return m_list.GetErrorText(); }
    int GetErrorLine() const override { return m_list.GetErrorLine(); }
    void SendCommand(int command) override
    {
        // Logged before forwarding, so whatever the channels write to the same log while handling
        // the command comes after this entry.
        m_log.push_back("SendCommand(" + std::to_string(command) + ")");
        m_list.SendCommand(command);
    }
    void DeliverEvent(CEvent* event) override { m_list.DeliverEvent(event); }
    void DeliverTo(const std::vector<const ISourceChannel*>& channels, CEvent* event) override
    {
        m_list.DeliverTo(channels, event);
    }
    void SendError(const std::string& text, CTimeValue time) override { m_list.SendError(text, time); }
    bool ShowsError(const std::string& text) const override { return m_list.ShowsError(text); }
    void SendJump(CTimeValue time) override
    {
        // The time is written in whole milliseconds: a jump to 1500 ms gives "SendJump(1500)",
        // ahead of any entries the channels add in response.
        m_log.push_back("SendJump(" + std::to_string(time.Milliseconds()) + ")");
        m_list.SendJump(time);
    }
    void OpenDefaultWindows() override
    {
        m_log.emplace_back("OpenDefaultWindows");
        m_list.OpenDefaultWindows();
    }
    CChannel* GetErrorChannel() const override
    {
        return errorChannel ? errorChannel : m_list.GetErrorChannel();
    }
    CChannel* GetStaticChannel() const override
    {
        return staticChannel ? staticChannel : m_list.GetStaticChannel();
    }
    CChannel* GetLogChannel() const override
    {
        // One pointer serves three getters. Once it is set, the log channel and both export
        // channels are the same object, and a caller that treats each in turn reaches it three
        // times.
        return exportChannel ? exportChannel : m_list.GetLogChannel();
    }
    CChannel* GetExpUnsupChannel() const override
    {
        return exportChannel ? exportChannel : m_list.GetExpUnsupChannel();
    }
    CChannel* GetExpNmeaChannel() const override
    {
        return exportChannel ? exportChannel : m_list.GetExpNmeaChannel();
    }
    int GetCount() const override { return m_list.GetCount(); }
    ChannelPosition GetHeadPosition() const override { return m_list.GetHeadPosition(); }
    CChannel* GetNext(ChannelPosition& position) const override { return m_list.GetNext(position); }
    int GetPageCount() const override { return m_list.GetPageCount(); }
    int GetActivePage(int pane) const override { return m_list.GetActivePage(pane); }
    void ResetPageChannels(int page) override
    {
        m_log.push_back("ResetPageChannels(" + std::to_string(page) + ")");
        m_list.ResetPageChannels(page);
    }
    bool SetPage(int page, const std::string& caption) override { return m_list.SetPage(page, caption); }
    int AddPage(const std::string& caption) override { return m_list.AddPage(caption); }
    bool RemovePage(int page) override { return m_list.RemovePage(page); }
    bool IsPageUsed(int page) const override { return m_list.IsPageUsed(page); }
    std::string GetPageCaption(int page) const override { return m_list.GetPageCaption(page); }
    void RebuildPages() override { m_list.RebuildPages(); }
    void ActivatePage() override { m_list.ActivatePage(); }

    // Stand-ins for the channels of the system's own types, when a test sets them.
    CChannel* errorChannel = nullptr;
    CChannel* staticChannel = nullptr;
    // Stands for the log channel and both export channels.
    CChannel* exportChannel = nullptr;

private:
    CChannelsList& m_list;
    std::vector<std::string>& m_log;
};

// A VDB list of the test's rows.
class FakeVdbList final : public IVdbList
{
public:
    // Rows are appended, and duplicates are not checked. The values are positional, so they must
    // stay in the order CVdbInfo takes them. Add("Alpha", "/store/Alpha") stores
    // "/store/Alpha/data" and "about Alpha" as the derived texts.
    void Add(const std::string& name, const std::string& directory, const std::string& identifier = {})
    {
        rows.push_back({name, directory, directory + "/data", "about " + name, "VDB", identifier, {}, {}, 0});
    }

    // Succeeds without touching the rows, so those a test has added survive a reload by the
    // program.
    bool Read() override { return true; }
    bool Write() override { return true; }
    // A position is the address of a row in the list, and null stands for the end or for an empty
    // list.
    VdbPosition GetHeadPosition() const override { return rows.empty() ? nullptr : &rows.front(); }
    // Advances first and returns the new position, not the row just left. With rows A and B, a
    // position at A becomes B and B is returned; the next call gives null. A position that matches
    // no row, null included, also ends the walk.
    VdbPosition GetNext(VdbPosition& position) const override
    {
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (&*it == position) {
                ++it;
                return position = it == rows.end() ? nullptr : &*it;
            }
        }
        return position = nullptr;
    }
    int GetCount() const override { return int(rows.size()); }
    // This and the other row getters dereference the position unchecked, so it must come from the
    // walk above and not be null.
    const std::string& GetName(VdbPosition row) const override { return row->name; }
    std::int64_t IsVdbDirectory(VdbPosition) const override { return 1; }
    const std::string& GetDirectory(VdbPosition row) const override { return row->directory; }
    const std::string& GetDataDirectory(VdbPosition row) const override { return row->dataDirectory; }
    const std::string& GetDescription(VdbPosition row) const override { return row->description; }
    const std::string& GetOrigin(VdbPosition row) const override { return row->origin; }
    const std::string& GetIdentifier(VdbPosition row) const override { return row->identifier; }
    const std::string& GetFileIdentifier(VdbPosition row) const override { return row->fileIdentifier; }
    const std::string& GetVesselIdentifier(VdbPosition row) const override { return row->vesselIdentifier; }
    int GetNumber(VdbPosition row) const override { return row->number; }
    void RemoveAll() override { rows.clear(); }
    bool MakeVdbDirectoryName(std::string&) override { return false; }
    void SetNames(VdbPosition, const std::string&, const std::string&) override {}
    // The searches find nothing even when a row of that name exists; a test has to reach rows by
    // walking from the head position.
    VdbPosition FindByName(const std::string&) const override { return nullptr; }
    VdbPosition FindByNames(const std::string&, const std::string&, const std::string&) const override
    {
        return nullptr;
    }
    bool GetRowBytes(VdbPosition, std::size_t, std::string&) const override { return false; }
    bool GetRowText(VdbPosition) const override { return false; }
    void SetRowTexts(const std::string&, const std::string&, const std::string&, int) override {}
    VdbPosition FindNext(const std::string&, const std::string&, int, VdbPosition) const override
    {
        return nullptr;
    }
    // Imports, copies and deletions report failure and leave the rows and the output arguments
    // unchanged.
    bool ImportRecorderData(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, std::uint32_t, std::uint32_t, bool, bool) override
    {
        return false;
    }
    DataDeletion GetDataDeletion(VdbPosition) const override { return DataDeletion::Never; }
    bool DeleteVdb(const std::string&, bool) override { return false; }
    bool CopyHourRange(const std::string&, std::int64_t&, std::int64_t&, std::uint64_t&, std::uint64_t,
                       std::uint64_t&) override
    {
        return false;
    }
    bool AddUserVdb(VdbPosition, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&) override
    {
        return false;
    }
    bool CopyConfigFiles(VdbPosition, IVdb*, const std::string&) override { return false; }
    bool CheckDiskSpace(VdbPosition, IVdb*, CTimeValue, CTimeValue, const std::string&) override
    {
        return false;
    }
    bool CopyDirectory(VdbPosition, const std::string&) override { return false; }
    bool CopyRecorderFiles(VdbPosition, const std::string&) override { return false; }
    bool CopyHourDirectories(VdbPosition, CTimeIndexTable*, CTimeValue, CTimeValue, const std::string&,
                             const ProgressCallback&) override
    {
        return false;
    }
    bool CopyHourTree(VdbPosition, CTimeIndexTable*, CTimeValue, CTimeValue, const std::string&,
                      const PathCallback&, const PathCallback&) override
    {
        return false;
    }

    // A std::list keeps the addresses of its elements when rows are added, which the positions
    // depend on. A vector could move them. RemoveAll leaves earlier positions dangling.
    std::list<CVdbInfo> rows;
};

// A VDB that keeps the identity it is given and counts its saves.
class IdentityVdb final : public FakeVdb
{
public:
    // Joins the texts with bars and drops the flag, so one comparison checks them all: "/s", "/d",
    // "A", "x" and identifier "7" give "/s|/d|A|x|7". A later call replaces the earlier value.
    void SetIdentity(const std::string& location, const std::string& dataLocation, const std::string& name,
                     const std::string& description, bool, const std::string& identifier) override
    {
        identity = location + "|" + dataLocation + "|" + name + "|" + description + "|" + identifier;
    }
    // Succeeds each time and counts repeated calls too, so a test can tell one opening from two.
    bool Open() override
    {
        ++opens;
        return open = true;
    }
    // Counts even when the VDB is already closed. Setting the open flag directly, as the fixture
    // does, leaves the count alone.
    void Close() override
    {
        ++closes;
        open = false;
    }
    bool SaveConfiguration(const std::string&) override
    {
        // Counted before the result is chosen, so attempts that fail because saveSucceeds is false
        // are included.
        ++saves;
        return saveSucceeds;
    }
    const std::string& GetSecondDirectoryPath() const override { return secondDirectory; }

    std::string identity;
    std::string secondDirectory;
    int opens = 0;
    int closes = 0;
    int saves = 0;
    bool saveSucceeds = true;
};

// Answers from public members that a test may change at any point. The time table is a borrowed
// pointer, null until a test sets it, and whoever sets it keeps ownership.
class AppRoot final : public FakeRoot
{
public:
    IVdbList* GetVdbList() override { return &vdbList; }
    std::string GetModulesText() const override { return modulesText; }
    CTimeIndexTable* GetTimeTable() override { return timeTable; }

    FakeVdbList vdbList;
    std::string modulesText;
    CTimeIndexTable* timeTable = nullptr;
};

// The application started with the real main frame over a test root: an open or closed VDB with the
// real channel list behind a recording one, the scripted playback clock, scripted dialogs and boxes.
// Channels of type "VIEWS" show test windows (Text, Graph, Multy channels graph view, Picture).
class AppTest : public FixedDesktopTest
{
protected:
    void SetUp() override
    {
        FixedDesktopTest::SetUp();
        // Remembered before the global root is replaced below, so that tear-down can put it back.
        m_previousRoot = GetZennorith();
        // The type has to be registered before Finalise is called on the type list; Make creates
        // its channels by this name.
        RegisterChannelType(root.channelTypes,
                            {"VIEWS", "Views", {}, 0, {"TEXT", "GRAPH", "MULTY_G", "PICTURE"}});
        root.channelTypes.Finalise();
        vdb.dispatcher = &root.dispatcher;
        root.vdb = &vdb;
        root.eventLoader = &loader;
        root.userInterface = &boxes;
        list = std::make_unique<CChannelsList>(&root, &vdb);
        // Sharing loader.calls puts channel broadcasts and the loader's entries in one list, so a
        // test can check their order relative to each other.
        channels = std::make_unique<RecordingChannels>(*list, loader.calls);
        // The VDB hands out the recorder, not the list behind it; otherwise the program's calls
        // would go unlogged.
        vdb.channels = channels.get();
        // The program starts with the VDB closed. A test that needs it open calls
        // OpenThroughCommand or sets the flag.
        vdb.open = false;
        SetZennorith(&root);

        CZennorithApp::Parts parts;
        parts.bindMessageTextLibrary = [] { return true; };
        // The holder gets a deleter that does nothing, because the root is a member of the fixture
        // and must not be deleted by the application. The two arguments are ignored, since the
        // root already has its fakes.
        parts.makeRoot = [this](IZnrUserInterface*, ITimeController*) {
            return CZennorithApp::RootHolder(&root, [](IZennorith*) {});
        };
        parts.makeMainFrame = [] { return std::make_unique<CMainFrame>(); };
        parts.userInterface = &boxes;
        parts.dialogs = &dialogs;
        app = std::make_unique<CZennorithApp>(std::move(parts));
        // On failure this leaves SetUp at once with frame still null. GoogleTest then skips the
        // test body but still runs TearDown, which can rely on app because it was made above.
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        // After start-up, which gives the root the program's own windows.
        for (const char* key : {"TEXT", "PICTURE", "MULTY_G"}) {
            root.viewClasses.SetViewFactory(key, [this](CChannel*, int, QWidget* parent) -> QWidget* {
                return new TestDataWnd(parent, script);
            });
        }
        // Graph windows are also noted in graphs, so a test can reach them in order of creation.
        root.viewClasses.SetViewFactory("GRAPH", [this](CChannel*, int, QWidget* parent) -> QWidget* {
            auto* graph = new FakeGraphWnd(parent, script);
            graphs.push_back(graph);
            return graph;
        });
        // Handles events queued during start-up now, so they do not run in the middle of a test.
        QApplication::processEvents();
    }
    // The order matters: the application goes first, while the root, VDB and channels it uses
    // still exist. The VDB then drops its pointer before the recorder is destroyed, and the
    // recorder goes before the list it refers to.
    void TearDown() override
    {
        // Cleared directly, so ExitInstance finds the VDB marked closed and the closes counter is
        // not raised by this step.
        vdb.open = false;
        app->ExitInstance();
        app.reset();
        vdb.channels = nullptr;
        channels.reset();
        list.reset();
        SetZennorith(m_previousRoot);
        FixedDesktopTest::TearDown();
    }

    // Calls the real list directly, past the recorder, so preparing a channel adds no
    // "CreateChannel" entry to the log. The channel starts without sources.
    CChannel* Make(const std::string& name, int pane = 0)
    {
        SOURCES none;
        return list->CreateChannel("VIEWS", none, name, {}, {}, {}, nullptr, pane, -1);
    }
    // Opens the VDB as "Open VDB ..." does, the Find dialog with it.
    void OpenThroughCommand(const std::string& name = "Alpha")
    {
        // The answer is queued before the command runs, since the dialog is answered from the
        // script. For "Alpha" it carries "/store/Alpha", "/data/Alpha" and "id-Alpha".
        DlgDatabaseData chosen{name, "about", "/store/" + name, "/data/" + name, "id-" + name};
        dialogs.Answer(IDOK, chosen);
        // A failed assertion here returns only from this helper; the calling test records the
        // failure and carries on.
        ASSERT_TRUE(app->OpenVdb());
    }
    QAction* Action(int id) { return frame->GetCommands().Action(id); }
    // Refreshes the command states first, because an action otherwise keeps the state of the last
    // update. The identifier must belong to an existing action, as the result is not checked for
    // null.
    bool Enabled(int id)
    {
        frame->UpdateCommandUI();
        return Action(id)->isEnabled();
    }
    bool Checked(int id)
    {
        frame->UpdateCommandUI();
        return Action(id)->isChecked();
    }
    // Returns a copy, so entries logged afterwards do not appear in a result already taken.
    std::vector<std::string> Log() const { return loader.Operations(); }

    // Declared first, so it is constructed before the root and the other members and destroyed
    // after them.
    TestRootEnvironment environment;
    AppRoot root;
    IdentityVdb vdb;
    FakeEventLoader loader;
    FakeUserInterface boxes;
    FakeDialogs dialogs;
    DataWindowScript script;
    // Borrowed pointers to windows created with a Qt parent. Entries are not removed when a window
    // is destroyed, so use one only while its window exists.
    std::vector<FakeGraphWnd*> graphs;
    std::unique_ptr<CChannelsList> list;
    std::unique_ptr<RecordingChannels> channels;
    std::unique_ptr<CZennorithApp> app;
    // Belongs to the application and is invalid once app is reset.
    CMainFrame* frame = nullptr;

private:
    IZennorith* m_previousRoot = nullptr;
};

// A channel of the system's own kinds for the frame's and the commands' sequences: it writes what
// reaches it into the shared log ("JumpTo(<ms>)", "Error(<text>)", "ShowWindow(<0|1>)",
// "LoadRange(<ms>,<ms>)", "ClearPages", "ClearCurrent").
class RecordingChannel final : public CChannel, public IStaticGraphChannel, public IReportChannel
{
public:
    explicit RecordingChannel(std::vector<std::string>& log) : m_log(log) {}

    void JumpTo(CTimeValue time) override
    {
        m_log.push_back("JumpTo(" + std::to_string(time.Milliseconds()) + ")");
    }
    // Any event is logged as "Error", whatever its kind, with its time after the text: "lost" at
    // 1500 ms gives "Error(lost@1500)". A null text is written as empty, giving "Error(@1500)",
    // since a std::string must not be built from null.
    void ProcessEvent(CEvent* event) override
    {
        m_log.push_back("Error(" + std::string(event->GetRawText() ? event->GetRawText() : "") + "@" +
                        std::to_string(event->time.Milliseconds()) + ")");
    }
    bool ShowWindow(bool show) override
    {
        m_log.push_back(show ? "ShowWindow(1)" : "ShowWindow(0)");
        return true;
    }
    std::string GetFileError() const override { return {}; }
    std::string GetFilePath() const override { return {}; }
    CTimeValue GetReportInterval() const override { return CTimeValue::Zero(); }
    CTimeValue GetFlushInterval() const override { return CTimeValue::Zero(); }
    bool IsRangeLoaded() const override { return loaded; }
    // The request is logged whether or not it succeeds. The result comes from loads and also
    // becomes the loaded state, so a failed load after a good one makes IsRangeLoaded false again.
    bool LoadRange(CTimeValue start, CTimeValue end) override
    {
        m_log.push_back("LoadRange(" + std::to_string(start.Milliseconds()) + "," +
                        std::to_string(end.Milliseconds()) + ")");
        return loaded = loads;
    }
    // Both clearing calls reset the loaded state, so IsRangeLoaded stays false until the next
    // successful LoadRange.
    void ClearPages() override
    {
        m_log.emplace_back("ClearPages");
        loaded = false;
    }
    void ClearCurrent() override
    {
        m_log.emplace_back("ClearCurrent");
        loaded = false;
    }

    bool loaded = false;
    // Set to false by a test to make the following LoadRange calls fail.
    bool loads = true;

private:
    // Borrowed, so the log must outlive the channel. Passing the fixture's loader.calls places
    // these entries among those of the recorder and the loader.
    std::vector<std::string>& m_log;
};
