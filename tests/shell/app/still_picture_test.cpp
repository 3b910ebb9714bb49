#include "channels/ch_text_file.h"
#include "channels/channel.h"
#include "channels/ui/picture_loader.h"
#include "channels/ui/picture_view.h"
#include "channels/ui/pxovq_text_view.h"
#include "channels/ui/text_view.h"
#include "conning/ch_conning.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_view.h"
#include "conning/ui/digital_ind.h"
#include "core/ivdb.h"
#include "core/sources.h"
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
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kFindAtLeast = 4; // ">= A"
constexpr int kAddTextFileCommand = 32958;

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

CTimeValue SampleBegin()
{
    return CTimeValue(2024, 5, 14, 9, 0, 0, 0);
}

// The sample's lines up to and with the time, from the begin of the minute that holds `from` (from the
// recording's start when not given).
std::vector<LogLine> HeardUpTo(CTimeValue time, CTimeValue from = {})
{
    const CTimeValue begin = from.IsValid() ? MinuteBegin(from) : SampleBegin();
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

// The lines of the text file the tests make a channel of: one every half second from 09:00:00.090.
constexpr int kTextFileLines = 600;
CTimeValue TextFileLineTime(int line)
{
    return SampleBegin() + Ms(90 + 500LL * line);
}

// The time stamps of a text window's lines, a line that repeats the one before once.
std::vector<std::string> LineTimes(const CTextView& view)
{
    std::vector<std::string> lines;
    view.GetLineBuffer().ExportLines(lines);
    std::vector<std::string> times;
    for (const std::string& line : lines) {
        const std::size_t open = line.find('<');
        const std::size_t close = line.find('>');
        const std::string time = open == std::string::npos || close == std::string::npos
                                     ? line
                                     : line.substr(open + 1, close - open - 1);
        if (times.empty() || times.back() != time) {
            times.push_back(time);
        }
    }
    return times;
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
    std::vector<std::string> depthText;
    std::vector<std::string> textFile;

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
        out << ", depth text";
        for (const std::string& line : picture.depthText) {
            out << " " << line;
        }
        out << ", text file";
        for (const std::string& line : picture.textFile) {
            out << " " << line;
        }
        return out;
    }
};

// One way the time moves or windows are made, tried at a place: a minute's first second or inside one.
struct Way
{
    const char* name;
    std::function<void(CTimeValue place)> go;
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
        SOURCES depth;
        for (const CESrc* source : ChannelOf(kDepthSource)->GetEvents()) {
            depth.AddTail(source->GetAddress());
        }
        m_depthText = Channels()->CreateChannel("TEXT", depth, "Depth lines", {}, {}, {}, nullptr, 0, -1);
        AddToPage(m_depthText, "TEXT");
        AddTextFile();
        Settle();
    }

    // Settings > "Add channel from text file ..." of a file in the VDB's folder, shown as Text.
    void AddTextFile()
    {
        const std::filesystem::path file =
            std::filesystem::path(root->GetVdb()->GetDirectory()) / "watch.txt";
        {
            std::ofstream out(file, std::ios::binary);
            out << "DATE\tTIME\tWATCH\r\n";
            for (int line = 0; line < kTextFileLines; ++line) {
                out << "5/14/24\t" << TextFileLineTime(line).Format(CTimeValue::kHmsMs) << "\tmark " << line
                    << "\r\n";
            }
        }
        CModalScript script;
        script.Then("260", [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(file.string()));
            dialog.findChild<QPushButton*>("1")->click();
        });
        frame->UpdateCommandUI();
        ASSERT_TRUE(Action(kAddTextFileCommand)->isEnabled());
        frame->OnCommand(kAddTextFileCommand);
        ASSERT_TRUE(script.Done());
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (dynamic_cast<CChTextFile*>(channel)) {
                m_textFile = channel;
            }
        }
        ASSERT_NE(m_textFile, nullptr);
        m_textFile->CloseWindow();
        AddToPage(m_textFile, "TEXT");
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
            const PICTURE_DATA file =
                DecodePictureFile(folder, folder + MinuteFolder(line.time) + line.fields[4]);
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
                        {},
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
        if (auto* text = WindowOf<CTextView>(m_depthText)) {
            picture.depthText = LineTimes(*text);
        }
        if (auto* text = WindowOf<CTextView>(m_textFile)) {
            picture.textFile = LineTimes(*text);
        }
        return picture;
    }
    // What the windows show after a start at `from` played to `time`, or stopped at `time`, read from
    // the sample's log: a value or a picture the last recorded at or before the time, a list the lines of
    // its minute (the minute of the start) up to the time.
    static Picture Recorded(CTimeValue time, CTimeValue from = {})
    {
        const std::vector<LogLine> heard = HeardUpTo(time);
        const CTimeValue listed = MinuteBegin(from.IsValid() ? from : time);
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
            if (line.time < listed) {
                continue;
            }
            const int source = std::stoi(line.fields[2]);
            const std::string stamp = line.time.Format(CTimeValue::kHmsMs);
            if (source == kFireCentralSource) {
                picture.fireCentral.push_back("<" + stamp + ">");
            }
            if (source == kDepthSource) {
                picture.depthText.push_back(stamp);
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
        for (int line = 0; line < kTextFileLines && TextFileLineTime(line) <= time; ++line) {
            if (TextFileLineTime(line) >= listed) {
                picture.textFile.push_back(TextFileLineTime(line).Format(CTimeValue::kHmsMs));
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
    // A ruler button, where it acts: the range halved once stays so.
    void Press(int button)
    {
        frame->UpdateCommandUI();
        auto& control = *static_cast<QWidget*>(frame->GetRulerBar()->GetDlgItem(button));
        if (control.isEnabled()) {
            Drag(control, control.rect().center(), control.rect().center());
        }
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

    // "Step mode" by one second, chosen in its dialog.
    void StepMode()
    {
        CModalScript script;
        script.Then("197", StepModeAnswer(nullptr));
        Command(CMainFrame::kStepModeCommand);
        ASSERT_TRUE(script.Done());
    }
    // The conning display's heading readout's properties: Apply, then OK.
    void ConningApply()
    {
        CConningIndicators* heading = nullptr;
        const CSourceAddress& address = ChannelOf(kHeadingSource)->GetEvents().front()->GetAddress();
        for (IConningIndicator* indicator : Conning()->GetDisplay()->GetIndicators()) {
            if (auto* readout = dynamic_cast<CDigitalInd*>(indicator);
                readout && readout->GetEventRef() == address) {
                heading = readout;
            }
        }
        ASSERT_NE(heading, nullptr);
        CModalScript script;
        script.Then("266", [](QDialog& dialog) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == "Apply") {
                    button->click();
                }
            }
            dialog.findChild<QPushButton*>("1")->click();
        });
        EXPECT_TRUE(heading->ShowProperties(Conning()));
        EXPECT_TRUE(script.Done());
        Settle();
    }

    // The time whose recording the windows show: in step mode up to the end of the second shown.
    CTimeValue ShownTime() const
    {
        const CTimeValue time = Loader()->GetTimeB();
        if (Loader()->GetMode() != IEventLoader::kModeStep) {
            return time;
        }
        return Ms(time.Milliseconds() - time.Milliseconds() % 1000 + 999);
    }
    // Every window shows the recording at the playback time.
    void ExpectTheRecordingAtTheTime(const std::string& after)
    {
        const CTimeValue time = ShownTime();
        SCOPED_TRACE(after + " at " + Loader()->GetTimeB().Format(CTimeValue::kHmsMs));
        ASSERT_FALSE(Playing());
        EXPECT_EQ(Shows(time), Recorded(time));
        EXPECT_EQ(ConningHeading(), RecordedHeading(time));
    }
    // Start plays on from the time: the next values come as recorded, and no line twice.
    void ExpectStartPlaysOn(const std::string& after)
    {
        const CTimeValue from = Loader()->GetTimeB();
        SCOPED_TRACE(after + ", played on from " + from.Format(CTimeValue::kHmsMs));
        Command(CMainFrame::kStartCommand);
        ASSERT_TRUE(Tick(15));
        Settle();
        const CTimeValue time = Loader()->GetTimeB();
        Picture played = Recorded(time, from);
        // The text file's lines are played once their time has passed.
        if (!played.textFile.empty() && played.textFile.back() == time.Format(CTimeValue::kHmsMs)) {
            played.textFile.pop_back();
        }
        const Picture shown = Shows(time);
        EXPECT_EQ(shown, played);
        EXPECT_NE(shown.position, Recorded(from).position) << "a position fix comes every second";
        Command(CMainFrame::kStopCommand);
    }

    // The ways the time moves or windows are made, each tried at a place.
    std::vector<Way> Ways()
    {
        return {
            {"Set current playback time", [&](CTimeValue place) { SetTime(place); }},
            {"a drag of the ruler's marker",
             [&](CTimeValue place) {
                 SetTime(place);
                 Drag(RulerWindow(), Marker(), Marker() + QPoint(60, 0));
             }},
            {"a drag of the ruler's scale past the marker",
             [&](CTimeValue place) {
                 SetTime(place);
                 Press(CMainFrame::kHalveRangeButton);
                 Drag(RulerWindow(), {RulerWindow().width() * 7 / 8, RulerWindow().height() / 2},
                      {RulerWindow().width() / 8, RulerWindow().height() / 2});
             }},
            {"Find forward",
             [&](CTimeValue place) {
                 SetTime(place - Ms(500));
                 FindDepth(false);
             }},
            {"Find backward",
             [&](CTimeValue place) {
                 SetTime(place + Ms(500));
                 FindDepth(true);
             }},
            {"Forward",
             [&](CTimeValue place) {
                 SetTime(place);
                 Press(CMainFrame::kHalveRangeButton);
                 Press(CMainFrame::kHalveRangeButton);
                 Command(kForwardCommand);
             }},
            {"Rewind",
             [&](CTimeValue place) {
                 SetTime(place);
                 Command(kRewindCommand);
             }},
            {"a page switch",
             [&](CTimeValue place) {
                 SetTime(place);
                 ShowPage(kVideoPage);
                 ShowPage(kNavigationPage);
             }},
            {"a window's kind changed and back",
             [&](CTimeValue place) {
                 SetTime(place);
                 ChangeKindAndBack(kDepthSource);
             }},
            {"Data windows > Channels > OK",
             [&](CTimeValue place) {
                 SetTime(place);
                 ConfirmTheChannelsDialog();
             }},
            {"Apply in the conning readout's properties",
             [&](CTimeValue place) {
                 SetTime(place);
                 ConningApply();
             }},
            {"Hide unconfigured on the conning window of the Composite page",
             [&](CTimeValue place) {
                 SetTime(place);
                 ShowPage(kCompositePage);
                 HideUnconfigured();
                 EXPECT_EQ(ConningHeading(), RecordedHeading(ShownTime()));
                 ShowPage(kNavigationPage);
             }},
        };
    }
    // A minute's first second, where every value was recorded in the minute before, and a second inside
    // a minute whose picture came in it.
    static std::vector<CTimeValue> Places() { return {SampleBegin() + Ms(60000), SampleBegin() + Ms(80000)}; }

    CChannel* m_depthText = nullptr;
    CChannel* m_textFile = nullptr;
};

// After every way the time moves or windows are made while stopped, each window shows the last value
// the log holds at or before the playback time (a list: the lines of its minute up to it), as a start
// there brings it; Start then plays on from there, no line twice.
TEST_F(StillPicture, EveryWindowShowsTheRecordingAtTheTimeWhileStopped)
{
    for (const CTimeValue place : Places()) {
        for (const Way& way : Ways()) {
            const std::string name = std::string(way.name) + " from " + place.Format(CTimeValue::kHmsMs);
            way.go(place);
            ASSERT_FALSE(HasFatalFailure()) << name;
            ExpectTheRecordingAtTheTime(name);
            ExpectStartPlaysOn(name);
        }
    }
}

// In step mode the windows show the recording up to the end of the second shown, whichever way the time
// got there; the next step then delivers only its own second.
TEST_F(StillPicture, EveryWindowShowsTheRecordingAtTheSecondShownInStepMode)
{
    StepMode();
    ASSERT_FALSE(HasFatalFailure());
    for (const CTimeValue place : Places()) {
        for (const Way& way : Ways()) {
            const std::string name = std::string(way.name) + " from " + place.Format(CTimeValue::kHmsMs);
            way.go(place);
            ASSERT_FALSE(HasFatalFailure()) << name;
            ExpectTheRecordingAtTheTime(name);
            Command(CMainFrame::kStartCommand);
            ExpectTheRecordingAtTheTime(name + ", then a step");
        }
    }
}

} // namespace
