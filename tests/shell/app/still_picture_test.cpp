#include "channels/channel.h"
#include "channels/ui/picture_loader.h"
#include "channels/ui/picture_view.h"
#include "channels/ui/pxovq_text_view.h"
#include "conning/ch_conning.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_view.h"
#include "conning/ui/digital_ind.h"
#include "core/view_classes.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback_dialog_root.h"
#include "dialogs/windows/page_bits.h"
#include "events/src_event.h"
#include "instruments/ui/digit_view.h"
#include "instruments/ui/instrument_test_support.h"
#include "modules/ais/ui/ais_text_view2.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "shell/ruler/ruler.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kFindAtLeast = 4; // ">= A"

// The recorder's source numbers of the sample's lines.
constexpr int kPositionSource = 320;
constexpr int kHeadingSource = 410;
constexpr int kDepthSource = 1000;
constexpr int kAisSource = 40;
constexpr int kCameraSource = 51;
constexpr int kFireCentralSource = 2500;

// One line of a minute's log: its time and its comma-separated fields.
struct LogLine
{
    CTimeValue time;
    std::vector<std::string> fields;
};

CTimeValue MinuteBegin(CTimeValue time)
{
    const std::int64_t ms = time.Milliseconds();
    return Ms(ms - ms % 60000);
}

// The sample's minute folder of the time, "00/00/00/02/" for 09:02.
std::string MinuteFolder(CTimeValue time)
{
    char folder[16];
    std::snprintf(folder, sizeof folder, "00/00/00/%02d/",
                  int((MinuteBegin(time) - CTimeValue(2024, 5, 14, 9, 0, 0, 0)).Milliseconds() / 60000));
    return folder;
}

// The sample's lines from the begin of the minute that holds `from` (the time, when not given) up to
// and with the time: what a start at `from` played to the time, or a stop at the time, brings the
// windows to.
std::vector<LogLine> HeardUpTo(CTimeValue time, CTimeValue from = {})
{
    const CTimeValue begin = MinuteBegin(from.IsValid() ? from : time);
    std::vector<LogLine> heard;
    for (CTimeValue minute = begin; minute <= time; minute += Ms(60000)) {
        std::ifstream log(SamplesFolder() / "bridge-5min" / MinuteFolder(minute) / "vdrevent.log");
        for (std::string line; std::getline(log, line);) {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            std::vector<std::string> fields = LogFields(line);
            if (fields.size() < 5 || (fields[0] != "13" && fields[0] != "11")) {
                continue;
            }
            const CTimeValue at = minute + Ms(std::stoll(fields[1]));
            if (at <= time) {
                heard.push_back({at, std::move(fields)});
            }
        }
    }
    return heard;
}

// The last line of the source heard up to the time, within its minute.
std::optional<LogLine> LastOf(const std::vector<LogLine>& heard, int source)
{
    std::optional<LogLine> last;
    for (const LogLine& line : heard) {
        if (std::stoi(line.fields[2]) == source) {
            last = line;
        }
    }
    return last;
}

// "5730.1505", "N" as the position window shows it, the minutes rounded half up: 57°30.151'N.
std::string Angle(const std::string& value, const char* hemisphere, int degreeDigits)
{
    const std::size_t point = value.find('.');
    const std::string degrees = value.substr(0, point - 2);
    const long tenThousandths = std::stol(value.substr(point - 2, 2) + value.substr(point + 1, 4));
    char text[32];
    std::snprintf(text, sizeof text, "%0*d\xB0%06.3f\x92%s", degreeDigits, std::stoi(degrees),
                  double((tenThousandths + 5) / 10) / 1000, hemisphere);
    return text;
}

// The MMSI of an AIS sentence's six-bit payload: bits 8 to 37.
std::int32_t Mmsi(const std::string& payload)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        int value = payload[i] - 48;
        value -= value > 40 ? 8 : 0;
        bits = bits << 6 | std::uint64_t(value);
    }
    return std::int32_t((bits >> 4) & 0x3FFFFFFF);
}

// What the windows show, read from each as it last drew, or the log's lines as they would show it.
struct Picture
{
    std::string heading;
    std::string depth;
    std::string position;
    std::string camera;
    std::set<std::int32_t> ais;
    std::vector<std::string> fireCentral;

    friend bool operator==(const Picture&, const Picture&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Picture& picture)
    {
        out << "heading " << picture.heading << ", depth " << picture.depth << ", position "
            << picture.position << ", camera " << picture.camera << ", AIS";
        for (const std::int32_t mmsi : picture.ais) {
            out << " " << mmsi;
        }
        out << ", fire central";
        for (const std::string& line : picture.fireCentral) {
            out << " " << line;
        }
        return out;
    }
};

// One way the time moves or windows are made while stopped.
struct Way
{
    const char* name;
    std::function<void()> go;
};

// The bridge sample's Navigation page with the camera, the AIS target table, the fire central's alarm
// texts and the conning display added to it, as a user adds them with "Data windows...".
class StillPicture : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ShowPage(kNavigationPage);
        AddToPage(ChannelOf(kCameraSource), "PICTURE");
        // At the picture's own size, as the system menu's zoom steps give it.
        for (int level = 1; level < 5; ++level) {
            static_cast<CChildWnd*>(ChannelOf(kCameraSource)->GetFrame())->SendZoomUp();
        }
        AddToPage(ChannelOf(kAisSource), "AIST");
        AddToPage(ChannelOf(kFireCentralSource), "PXOVQ");
        AddToPage(Conning(), nullptr);
        Settle();
    }

    void ShowPage(int page)
    {
        frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(page));
        Settle();
    }
    void AddToPage(CChannel* channel, const char* kind)
    {
        ASSERT_NE(channel, nullptr);
        channel->SetCategoryBits(PageCategoryMask(kNavigationPage));
        if (kind) {
            channel->GetPageState().viewKind = root->GetViewClasses()->FindByKey(kind);
        }
        ASSERT_TRUE(channel->ShowWindow(true)) << channel->GetName();
    }
    // The channel of the pane that the source's events reach: the decoded messages' for AIS and the fire
    // central.
    CChannel* ChannelOf(int mainSource) const
    {
        const char* named = mainSource == kAisSource           ? "AIS messages"
                            : mainSource == kFireCentralSource ? "Proprietary PXOVQ message"
                                                               : nullptr;
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (channel->GetPane() == 0 && !channel->GetEvents().empty() &&
                channel->GetEvents().front()->GetAddress().mainSource == mainSource &&
                (!named || channel->GetName().starts_with(named))) {
                return channel;
            }
        }
        return nullptr;
    }
    CChConning* Conning() const
    {
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (auto* conning = dynamic_cast<CChConning*>(channel); conning && channel->GetPane() == 0) {
                return conning;
            }
        }
        return nullptr;
    }
    template <typename View> View* WindowOf(CChannel* channel) const
    {
        return channel && channel->IsWindowOpen()
                   ? dynamic_cast<View*>(static_cast<CChildWnd*>(channel->GetFrame())->GetView())
                   : nullptr;
    }
    std::string Readout(int mainSource) const
    {
        auto* view = WindowOf<CDigitView>(ChannelOf(mainSource));
        if (!view) {
            return "no window";
        }
        view->grab();
        return Shown(view->GetDrawnCells());
    }
    // The picture file the camera window shows, or whose error it shows, of those recorded in the minute
    // of the time.
    std::string CameraPicture(CTimeValue time) const
    {
        auto* view = WindowOf<CPictureView>(ChannelOf(kCameraSource));
        if (!view) {
            return "no window";
        }
        if (view->GetShownText() == CPictureView::kNotAvailable) {
            return CPictureView::kNotAvailable;
        }
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string folder = root->GetVdb()->GetSecondDirectoryPath();
        for (const LogLine& line : HeardUpTo(MinuteBegin(time) + Ms(59999))) {
            if (std::stoi(line.fields[2]) != kCameraSource) {
                continue;
            }
            // A damaged picture's error is written over the picture before it.
            if (view->GetShownText().starts_with("Can't decode file:")) {
                if (view->GetShownText().find(line.fields[4]) != std::string::npos) {
                    return line.fields[4];
                }
                continue;
            }
            // Drawn as the window draws it, scaled into its picture rectangle.
            const PICTURE_DATA file = DecodePictureFile(folder, folder + MinuteFolder(time) + line.fields[4]);
            QImage drawn(view->size(), QImage::Format_RGB32);
            QPainter painter(&drawn);
            painter.fillRect(drawn.rect(), QColor(CPictureView::kBackground));
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(view->GetPictureRect(), file.bitmap);
            painter.end();
            if (file.HasBitmap() && drawn == shown) {
                return line.fields[4];
            }
        }
        return "another picture: " + view->GetShownText();
    }
    Picture Shows(CTimeValue time) const
    {
        Picture picture{Readout(kHeadingSource),
                        Readout(kDepthSource),
                        Readout(kPositionSource),
                        CameraPicture(time),
                        {},
                        {}};
        if (auto* ais = WindowOf<CAisTextView2>(ChannelOf(kAisSource))) {
            for (const auto& [mmsi, entry] : ais->GetTargets().GetEntries()) {
                picture.ais.insert(mmsi);
            }
        }
        if (auto* fire = WindowOf<CPxovqTextView>(ChannelOf(kFireCentralSource))) {
            std::vector<std::string> lines;
            fire->GetLineBuffer().ExportLines(lines);
            for (const std::string& line : lines) {
                picture.fireCentral.push_back(line.substr(0, line.find('>') + 1));
            }
        }
        return picture;
    }
    // What the windows show after a start at `from` played to `time`, or stopped at `time`, read from
    // the sample's log.
    static Picture Recorded(CTimeValue time, CTimeValue from = {})
    {
        const std::vector<LogLine> heard = HeardUpTo(time, from);
        Picture picture;
        if (const auto heading = LastOf(heard, kHeadingSource)) {
            char text[32];
            std::snprintf(text, sizeof text, "True:  %05.1f\xB0", std::stod(heading->fields[5]));
            picture.heading = text;
        }
        if (const auto depth = LastOf(heard, kDepthSource)) {
            char text[32];
            std::snprintf(text, sizeof text, "Depth: %05.1f m", std::stod(depth->fields[5]));
            picture.depth = text;
        }
        if (const auto position = LastOf(heard, kPositionSource)) {
            const std::vector<std::string>& f = position->fields;
            char hdop[16];
            std::snprintf(hdop, sizeof hdop, "%05.2f", std::stod(f[12]));
            picture.position = "Lat: " + Angle(f[6], f[7].c_str(), 2) +
                               "|Lon: " + Angle(f[8], f[9].c_str(), 3) + "|Hdop: " + hdop +
                               "   Mode: GPS SPS";
        }
        const auto camera = LastOf(heard, kCameraSource);
        picture.camera = camera ? camera->fields[4] : CPictureView::kNotAvailable;
        std::string first;
        for (const LogLine& line : heard) {
            const int source = std::stoi(line.fields[2]);
            if (source == kFireCentralSource) {
                picture.fireCentral.push_back("<" + line.time.Format(CTimeValue::kHmsMs) + ">");
            }
            // A message is heard with its last sentence.
            if (source == kAisSource && line.fields.size() > 9) {
                if (line.fields[6] == "1") {
                    first = line.fields[9];
                }
                if (line.fields[6] == line.fields[5]) {
                    picture.ais.insert(Mmsi(first));
                }
            }
        }
        return picture;
    }
    // The heading the conning display's readout shows, or the no-value mark for its no-data text.
    double ConningHeading() const
    {
        const CSourceAddress& heading = ChannelOf(kHeadingSource)->GetEvents().front()->GetAddress();
        std::vector<IConningIndicator*> indicators = Conning()->GetDisplay()->GetIndicators();
        while (!indicators.empty()) {
            IConningIndicator* indicator = indicators.back();
            indicators.pop_back();
            if (auto* readout = dynamic_cast<CDigitalInd*>(indicator);
                readout && readout->GetEventRef() == heading) {
                const std::string& text = readout->GetText();
                double value = CConningIndicators::kNoValue;
                std::from_chars(text.data(), text.data() + text.size(), value);
                return value;
            }
            for (const GroupSection section :
                 {GroupSection::Indicator, GroupSection::And, GroupSection::Or}) {
                const std::vector<IConningIndicator*> members = indicator->GetSection(section);
                indicators.insert(indicators.end(), members.begin(), members.end());
            }
        }
        ADD_FAILURE() << "no conning readout of the heading";
        return CConningIndicators::kNoValue;
    }
    static double RecordedHeading(CTimeValue time)
    {
        const auto heading = LastOf(HeardUpTo(time), kHeadingSource);
        return heading ? std::stod(heading->fields[5]) : CConningIndicators::kNoValue;
    }

    void Command(int id)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(Action(id)->isEnabled()) << id;
        Action(id)->trigger();
        Settle();
    }
    CRulerModel& Ruler() const { return frame->GetRuler()->Model(); }
    CRuler& RulerWindow() const { return *frame->GetRuler(); }
    QPoint Marker() const { return {Ruler().TimeToX(Ruler().GetPosition()), RulerWindow().height() - 2}; }
    static void Drag(QWidget& widget, QPoint from, QPoint to)
    {
        LeftDrag(widget, from, to);
        Settle();
    }
    void Press(int button)
    {
        frame->UpdateCommandUI();
        auto& control = *static_cast<QWidget*>(frame->GetRulerBar()->GetDlgItem(button));
        ASSERT_TRUE(control.isEnabled()) << button;
        Drag(control, control.rect().center(), control.rect().center());
    }

    void SetTime(CTimeValue time)
    {
        CModalScript script;
        script.Then("192", SetTimeAnswer(time));
        Command(kSetTimeCommand);
        EXPECT_TRUE(script.Done());
    }
    void FindDepth(bool backward)
    {
        Command(kFindCommand);
        auto* find = dynamic_cast<CDlgFind*>(app->GetFindDialog());
        ASSERT_NE(find, nullptr);
        auto& tree = *find->Item<QTreeWidget>(CDlgFind::kTreeId);
        tree.setCurrentItem(FindSourceItem(tree, ChannelOf(kDepthSource)->GetEvents().front()));
        find->Item<QComboBox>(CDlgFind::kRealListId)->setCurrentIndex(kFindAtLeast);
        find->Item<QLineEdit>(CDlgFind::kRealAId)->setText("0");
        find->Item<QRadioButton>(backward ? CDlgFind::kBackwardId : CDlgFind::kForwardId)->click();
        find->Item<QPushButton>(kIdOk)->click();
        find->reject();
        Settle();
    }
    void ChangeKindAndBack(int mainSource)
    {
        auto* window = static_cast<CChildWnd*>(ChannelOf(mainSource)->GetFrame());
        ASSERT_NE(window, nullptr);
        const int kind = window->GetView()->GetViewClassIndex();
        int other = 0;
        while (!window->CanChangeViewClass(other)) {
            ASSERT_LT(++other, root->GetViewClasses()->GetCount());
        }
        ASSERT_TRUE(window->ChangeViewClass(other));
        ASSERT_TRUE(window->ChangeViewClass(kind));
        Settle();
    }
    void ConfirmTheChannelsDialog()
    {
        ConfirmChannelsInDataWindows(*frame);
        Settle();
    }
    void HideUnconfigured()
    {
        auto* view = WindowOf<CConningView>(Conning());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->OnCommand(CConningView::kHideUnconfigured));
        Settle();
    }

    // Every window shows the recording at the playback time.
    void ExpectTheRecordingAtTheTime(const char* after)
    {
        const CTimeValue time = Loader()->GetTimeB();
        SCOPED_TRACE(std::string(after) + " at " + time.Format(CTimeValue::kHmsMs));
        ASSERT_FALSE(Playing());
        EXPECT_EQ(Shows(time), Recorded(time));
        EXPECT_EQ(ConningHeading(), RecordedHeading(time));
    }
    // Start plays on from the time: the next values come as recorded, and no line twice.
    void ExpectStartPlaysOn(const char* after)
    {
        const CTimeValue from = Loader()->GetTimeB();
        SCOPED_TRACE(std::string(after) + ", played on from " + from.Format(CTimeValue::kHmsMs));
        Command(CMainFrame::kStartCommand);
        ASSERT_TRUE(Tick(15));
        Settle();
        const CTimeValue time = Loader()->GetTimeB();
        const Picture played = Recorded(time, from);
        const Picture shown = Shows(time);
        EXPECT_EQ(shown.heading, played.heading);
        EXPECT_EQ(shown.depth, played.depth);
        EXPECT_EQ(shown.position, played.position);
        EXPECT_NE(shown.position, Recorded(from).position) << "a position fix comes every second";
        EXPECT_EQ(shown.fireCentral, played.fireCentral);
        Command(CMainFrame::kStopCommand);
    }
};

// After every way the time moves or windows are made while stopped, each window shows the last value
// the log holds at or before the playback time within its minute, as a start there brings it; Start
// then plays on from there.
TEST_F(StillPicture, EveryWindowShowsTheRecordingAtTheTimeWhileStopped)
{
    const CTimeValue begin = CTimeValue(2024, 5, 14, 9, 0, 0, 0);
    const Way ways[] = {
        {"Set current playback time", [&] { SetTime(begin + Ms(40000)); }},
        {"Set current playback time to the next minute", [&] { SetTime(begin + Ms(97000)); }},
        {"a drag of the ruler's marker", [&] { Drag(RulerWindow(), Marker(), Marker() + QPoint(60, 0)); }},
        {"a drag of the ruler's scale past the marker",
         [&] {
             Press(CMainFrame::kHalveRangeButton);
             Drag(RulerWindow(), {RulerWindow().width() * 7 / 8, RulerWindow().height() / 2},
                  {RulerWindow().width() / 8, RulerWindow().height() / 2});
         }},
        {"Find forward", [&] { FindDepth(false); }},
        {"Find backward",
         [&] {
             SetTime(begin + Ms(14500));
             FindDepth(true);
         }},
        {"Forward",
         [&] {
             Press(CMainFrame::kHalveRangeButton);
             Press(CMainFrame::kHalveRangeButton);
             Command(kForwardCommand);
         }},
        {"Rewind", [&] { Command(kRewindCommand); }},
        {"a page switch",
         [&] {
             ShowPage(kVideoPage);
             ShowPage(kNavigationPage);
         }},
        {"a window's kind changed and back", [&] { ChangeKindAndBack(kDepthSource); }},
        {"Data windows > Channels > OK", [&] { ConfirmTheChannelsDialog(); }},
        {"Hide unconfigured on the conning window of the Composite page",
         [&] {
             ShowPage(kCompositePage);
             HideUnconfigured();
             EXPECT_EQ(ConningHeading(), RecordedHeading(Loader()->GetTimeB()));
             ShowPage(kNavigationPage);
         }},
    };
    for (const Way& way : ways) {
        way.go();
        ASSERT_FALSE(HasFatalFailure()) << way.name;
        ExpectTheRecordingAtTheTime(way.name);
        ExpectStartPlaysOn(way.name);
    }
}

} // namespace
