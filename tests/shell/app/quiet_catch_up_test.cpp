/*
 * Brings playback of the bridge sample to a time and checks that its windows draw nothing while
 * quiet events (UPDATE_NON_SHOW) come in, then show the last recorded value. The fixture opens the
 * windows, lets them settle, hangs one paint counter on them and their child widgets, and last
 * attaches a watch to the sources. At each quiet event the watch takes a fingerprint of every
 * window through Drawn and compares it with the one before. The test then compares present
 * fingerprints with the last quiet ones, and window contents with lines read straight from the
 * sample's log files.
 */
#include "channels/channel.h"
#include "channels/ui/picture_view.h"
#include "channels/ui/text_view.h"
#include "conning/ch_conning.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_view.h"
#include "conning/ui/digital_ind.h"
#include "core/view_classes.h"
#include "dialogs/modal_script.h"
#include "dialogs/windows/page_bits.h"
#include "events/dispatcher.h"
#include "events/isource_channel.h"
#include "instruments/ui/digit_view.h"
#include "instruments/ui/graph_view.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "support/every_source.h"

#include <QEvent>
#include <QPainter>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The recorder's source numbers of the sample's lines.
constexpr int kHeadingSource = 410;
constexpr int kDepthSource = 1000;
constexpr int kCameraSource = 51;

// Counts the paint events of a window and of the widgets in it.
class PaintCounter final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
        }
        // False passes the event on to the widget; true would swallow the paint and the windows
        // would stay blank.
        return false;
    }
    // A widget gets its entry at its first counted paint, so readers must allow for a missing key.
    std::map<QObject*, int> paints;
};

// What a window has drawn: its paints, and what it drew into its pictures outside a paint (a readout's or
// a graph's backing image, each conning indicator's bitmap), or the picture a picture window holds.
std::vector<qint64> Drawn(CBaseWnd& view, const PaintCounter& counter)
{
    // The result is only compared as a whole with an earlier one of the same window. A child
    // widget that comes or goes changes its length, and so counts as drawing too.
    std::vector<qint64> drawn;
    for (QObject* widget : view.findChildren<QWidget*>()) {
        drawn.push_back(counter.paints.contains(widget) ? counter.paints.at(widget) : 0);
    }
    drawn.push_back(counter.paints.contains(&view) ? counter.paints.at(&view) : 0);
    if (dynamic_cast<CDigitView*>(&view) || dynamic_cast<CGraphView*>(&view)) {
        // Qt changes an image's cacheKey when its content is altered, so drawing into the image
        // shows up here even when no paint event came.
        drawn.push_back(view.GetBackingImage().cacheKey());
    }
    if (auto* conning = dynamic_cast<CConningView*>(&view)) {
        std::vector<IConningIndicator*> indicators = conning->GetDisplay()->GetIndicators();
        // Walks nested groups with a stack, taking from the back. With A and group G on it, G is
        // read first, then its members from the last Or member backwards, then A. The order
        // repeats as long as the tree is unchanged, which the comparison relies on.
        while (!indicators.empty()) {
            IConningIndicator* indicator = indicators.back();
            indicators.pop_back();
            drawn.push_back(static_cast<CConningIndicators*>(indicator)->GetBitmap().cacheKey());
            for (const GroupSection section :
                 {GroupSection::Indicator, GroupSection::And, GroupSection::Or}) {
                const std::vector<IConningIndicator*> members = indicator->GetSection(section);
                indicators.insert(indicators.end(), members.begin(), members.end());
            }
        }
    }
    if (auto* picture = dynamic_cast<CPictureView*>(&view)) {
        drawn.push_back(std::hash<std::string>()(picture->GetShownText()));
        drawn.push_back(picture->GetPictureRect().width());
    }
    return drawn;
}

// Watches, after every window, each event of a catch-up that keeps a value: while any comes, no window
// may have drawn since the one before.
class QuietWatch final : public ISourceChannel
{
public:
    // Other events take no fingerprint and leave the old one standing, so drawing they cause
    // between two quiet events is counted at the second. After the catch-up, last holds the state
    // at the final quiet event, which the test needs.
    void DeliverEvent(CEvent* event) override
    {
        if (event->command != UPDATE_NON_SHOW) {
            return;
        }
        ++quietEvents;
        for (auto& [name, view] : views) {
            std::vector<qint64> now = Drawn(*view, *counter);
            // The first quiet event only sets the baseline. For paint counts 4, 4, 5 at three
            // quiet events, one drawing is counted, at the third.
            if (last.contains(name) && last[name] != now) {
                ++drawnWhileQuiet[name];
            }
            last[name] = std::move(now);
        }
    }
    void ProcessEvent(CEvent* event) override { DeliverEvent(event); }
    void PreloadEvent(CEvent*) override {}
    // Every source's value brought back from an earlier minute passes here too.
    bool ShowsLastValue() override { return true; }
    void AddEventSource(CESrc*) override {}
    void RemoveEventSource(const CESrc*) override {}
    void OnSourceDeleted(const CESrc*) override {}

    const PaintCounter* counter = nullptr;
    std::map<std::string, CBaseWnd*> views;
    std::map<std::string, std::vector<qint64>> last;
    std::map<std::string, int> drawnWhileQuiet;
    // Lets the test prove that quiet events came at all; without them the zero counts would mean
    // nothing.
    int quietEvents = 0;
};

// A window kind of the sample: the channel of the name's start shown as that kind, or as the program
// shows it.
struct Kind
{
    const char* name;
    const char* channelName;
    // Null leaves the view kind as the program chooses it.
    const char* key;
};

// The bridge sample's Navigation page, with a window of every kind the sample's channels offer added to
// it as a user adds them.
class QuietCatchUp : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before the program is used.
        ASSERT_FALSE(HasFatalFailure());
        ShowPage(kNavigationPage);
        for (const Kind& kind : Kinds()) {
            CChannel* channel = ChannelOf(kind);
            ASSERT_NE(channel, nullptr) << kind.name;
            const int viewClass = kind.key ? root->GetViewClasses()->FindByKey(kind.key) : 0;
            // A window already open is switched to the wanted kind in place. Otherwise the page
            // and the kind are set on the channel first and the window is shown after.
            if (channel->IsWindowOpen() && kind.key) {
                ASSERT_TRUE(static_cast<CChildWnd*>(channel->GetFrame())->ChangeViewClass(viewClass))
                    << kind.name;
            } else {
                channel->SetCategoryBits(PageCategoryMask(kNavigationPage));
                if (kind.key) {
                    channel->GetPageState().viewKind = viewClass;
                }
                ASSERT_TRUE(channel->ShowWindow(true)) << kind.name;
            }
            // Read only once the kind is settled, since the filters and the watch must hold the
            // view that stays.
            CBaseWnd* view = static_cast<CChildWnd*>(channel->GetFrame())->GetView();
            ASSERT_NE(view, nullptr) << kind.name;
            watch.views[kind.name] = view;
        }
        // Comes before the filters are installed, so paints handled here are not counted.
        Settle();
        for (auto& [name, view] : watch.views) {
            view->installEventFilter(&counter);
            for (QWidget* child : view->findChildren<QWidget*>()) {
                // Qt sends a paint event to each widget by itself; a filter on the view alone
                // would miss its children.
                child->installEventFilter(&counter);
            }
        }
        // Must be set before the watch is attached, because DeliverEvent dereferences it.
        watch.counter = &counter;
        heard.emplace(*root->GetDispatcher(), watch);
    }
    void TearDown() override
    {
        // This was built on the program's dispatcher, so it goes before the base class tears down,
        // not later with the fixture's members.
        heard.reset();
        BridgeProgram::TearDown();
    }

    static std::vector<Kind> Kinds()
    {
        // The names are keys of the watch's maps and must be unique; the test also looks some of
        // them up. The heading readout must stay first, because the test takes the heading's
        // source address from row 0.
        return {
            {"heading readout", "Gyro 1", nullptr},
            {"position readout", "GPS 1", nullptr},
            {"transducer readout", "Engine speeds", nullptr},
            {"digital data", "Anemometer", nullptr},
            {"depth text", "Echo sounder", "TEXT"},
            {"speed graph", "Speed log", "GRAPH"},
            {"door switches", "PXOVQ door state", "SWITCH"},
            {"alarm switches", "PSAEBAR alarm state", "SWITCH"},
            {"camera picture", "Picture (Camera", "PICTURE"},
            {"AIS table", "AIS messages", "AIST"},
            {"AIS map", "AIS values", "AISM"},
            {"AIS map and table", "AIS sentences", "AISMT"},
            {"bridge alarms", "Alarm (ALR)", nullptr},
            {"fire central", "Proprietary PXOVQ message", "PXOVQ"},
            {"alarm panel", "Proprietary PSAEBA message", nullptr},
            {"system errors", "System errors", nullptr},
            {"conning", "Bridge", nullptr},
        };
    }
    // Takes the first channel in list order, in pane 0, whose name begins with the given text;
    // null if there is none.
    CChannel* ChannelOf(const Kind& kind) const
    {
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (channel->GetPane() == 0 && channel->GetName().starts_with(kind.channelName)) {
                return channel;
            }
        }
        return nullptr;
    }
    // Gives null both for an unknown name and for a view of another class, so callers check once.
    template <typename View> View* ViewOf(const char* name) { return dynamic_cast<View*>(watch.views[name]); }

    void SetTime(CTimeValue time)
    {
        CModalScript script;
        // The answer is laid ready before the command is triggered, because the dialog is modal
        // and has to be answered while the trigger runs.
        script.Then("192", SetTimeAnswer(time));
        frame->UpdateCommandUI();
        ASSERT_TRUE(Action(kSetTimeCommand)->isEnabled());
        Action(kSetTimeCommand)->trigger();
        Settle();
        EXPECT_TRUE(script.Done());
    }

    // The sample's last line of the source at or before the time, within the time's minute.
    static std::vector<std::string> LastLine(int source, CTimeValue time)
    {
        // Counts from 09:00:00, so the time must not lie before it. For 09:01:50 this is 110000
        // ms: minute 1 gives the folder 00/00/00/01/, and the remaining 50000 ms is the limit
        // within that minute's log.
        const std::int64_t ms = (time - CTimeValue(2024, 5, 14, 9, 0, 0, 0)).Milliseconds();
        char folder[16];
        std::snprintf(folder, sizeof folder, "00/00/00/%02d/", int(ms / 60000));
        std::ifstream log(SamplesFolder() / "bridge-5min" / folder / "vdrevent.log");
        std::vector<std::string> last;
        for (std::string line; std::getline(log, line);) {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            const std::vector<std::string> fields = LogFields(line);
            // The field count is tested before any field is read, and the record type before the
            // numbers are parsed, since stoi and stoll throw on text that is no number. Field 1 is
            // the time within the minute, field 2 the source.
            if (fields.size() > 4 && (fields[0] == "13" || fields[0] == "11") &&
                std::stoi(fields[2]) == source && std::stoll(fields[1]) <= ms % 60000) {
                // Each later match replaces the earlier one, so the last in file order wins.
                // Without a match the result is empty, and the callers' at() throws.
                last = fields;
            }
        }
        return last;
    }

    PaintCounter counter;
    QuietWatch watch;
    // Declared after the counter and the watch, so that it is destroyed before them.
    std::optional<ChannelOnEverySource> heard;
};

TEST_F(QuietCatchUp, EveryWindowKindDrawsNothingUntilTheShowThenShowsTheLastValue)
{
    // Four camera pictures, a minute of readouts, alarms and AIS messages before the time.
    const CTimeValue time(2024, 5, 14, 9, 1, 50, 0);
    SetTime(time);
    ASSERT_GT(watch.quietEvents, 500);
    // A fingerprint equal to the last quiet one would mean that the window has not drawn since the
    // catch-up ended.
    for (const Kind& kind : Kinds()) {
        EXPECT_EQ(watch.drawnWhileQuiet[kind.name], 0) << kind.name << " drew while brought to the time";
        // The SHOW drew it, once the catch-up was over.
        EXPECT_NE(Drawn(*watch.views[kind.name], counter), watch.last[kind.name]) << kind.name;
    }

    // What the SHOW drew is the last value recorded: the heading in the conning display and its readout,
    // the depth's last line, the last camera picture.
    const std::string heading = LastLine(kHeadingSource, time).at(5);
    auto* readout = ViewOf<CDigitView>("heading readout");
    ASSERT_NE(readout, nullptr);
    // Paints the readout at once, so that the cells read next are current. It adds to the paint
    // count, so it must follow the checks above.
    readout->grab();
    EXPECT_NE(Shown(readout->GetDrawnCells()).find(heading), std::string::npos)
        << Shown(readout->GetDrawnCells());
    auto* conning = ViewOf<CConningView>("conning");
    ASSERT_NE(conning, nullptr);
    std::optional<double> conningHeading;
    const CSourceAddress& address = ChannelOf(Kinds()[0])->GetEvents().front()->GetAddress();
    for (IConningIndicator* indicator : conning->GetDisplay()->GetIndicators()) {
        if (auto* digital = dynamic_cast<CDigitalInd*>(indicator);
            digital && digital->GetEventRef() == address) {
            conningHeading = std::stod(digital->GetText());
        }
    }
    // An empty optional equals no number, so this also fails when no indicator matched. Comparing
    // numbers lets the two texts differ in format.
    EXPECT_EQ(conningHeading, std::stod(heading));
    auto* depth = ViewOf<CTextView>("depth text");
    ASSERT_NE(depth, nullptr);
    std::vector<std::string> lines;
    depth->GetLineBuffer().ExportLines(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(LastLine(kDepthSource, time).at(5)), std::string::npos) << lines.back();
    auto* camera = ViewOf<CPictureView>("camera picture");
    ASSERT_NE(camera, nullptr);
    const std::string folder = root->GetVdb()->GetSecondDirectoryPath();
    // The folder 01 is the minute of the time chosen above and must change with it. Field 4 of the
    // camera's line is the picture's file name.
    const PICTURE_DATA file =
        DecodePictureFile(folder, folder + "00/00/00/01/" + LastLine(kCameraSource, time).at(4));
    ASSERT_TRUE(file.HasBitmap());
    // The expected picture is built with the window's own size, background and picture rectangle.
    // Both sides are RGB32, because QImage treats images of different formats as unequal.
    QImage drawn(camera->size(), QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.fillRect(drawn.rect(), QColor(CPictureView::kBackground));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(camera->GetPictureRect(), file.bitmap);
    painter.end();
    EXPECT_EQ(camera->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
}

} // namespace
