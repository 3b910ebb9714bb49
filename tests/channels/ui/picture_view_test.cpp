/*
 * Checks the picture window from three sides: alone with a fake decoder, with the real decoder on
 * a temporary folder, and inside a frame of the main frame. In the first part, commands carrying a
 * picture name go to the window, which gets its image from the fake decoder; the tests then
 * compare decode counts, the picture's rectangle, the message text and grabbed pixels. The fake
 * decoder can be held back by a gate, which stands in for a slow load. The last part covers the
 * initial picture size and the zoom levels.
 */
#include "channels/channel.h"
#include "channels/channels_list.h"
#include "channels/ui/data_windows.h"
#include "channels/ui/picture_view.h"
#include "core/event_types.h"
#include "core/page_view_data.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/codepage.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/sys_command.h"
#include "shell/pane_test_support.h"
#include "shell/system_metrics.h"
#include "support/file_bytes.h"
#include "support/picture_fixtures.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// Decodes "WxH-colour" names into solid pictures, counting each decode; a name starting with "slow"
// waits until the test opens the gate.
class FakeDecoder
{
public:
    // The returned function keeps a pointer to this object, so the decoder has to outlive the
    // window that calls it.
    PictureDecoder Decoder()
    {
        return [this](const std::string&, const std::string& request) {
            if (request.starts_with("slow")) {
                // The lock ends with this block, before the count below takes the same mutex,
                // which can't be locked twice by one thread. A held request is therefore counted
                // only after the gate has opened.
                std::unique_lock lock(m_mutex);
                m_gate.wait(lock, [this] { return m_open; });
            }
            {
                const std::lock_guard lock(m_mutex);
                ++m_decodes[request];
            }
            PICTURE_DATA data;
            int width = 0;
            int height = 0;
            char colour[16] = {};
            // The leading lower-case letters are skipped, so "a40x30-red" gives 40, 30 and red.
            // Anything else, such as "missing" or a name starting with a capital, yields the error
            // text, but it has been counted as a decode all the same.
            if (std::sscanf(request.c_str(), "%*[a-z]%dx%d-%15s", &width, &height, colour) == 3) {
                data.bitmap = QImage(width, height, QImage::Format_RGB32);
                data.bitmap.fill(QColor(colour));
                data.width = width;
                data.height = height;
            } else {
                data.text = "Can't find file\r\n\"" + request + "\"";
            }
            return data;
        };
    }
    // A name that was never requested gives 0, because the map creates its entry on first access.
    int Decodes(const std::string& request)
    {
        const std::lock_guard lock(m_mutex);
        return m_decodes[request];
    }
    void Open()
    {
        {
            // The flag changes under the mutex, so a decode that is just about to wait can't miss
            // it. The gate stays open from then on.
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_gate.notify_all();
    }

private:
    // Guards both the gate flag and the counters, which the test reads while a decode may be
    // running on another thread.
    std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_open = false;
    std::map<std::string, int> m_decodes;
};

class PictureView : public testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<CPictureView>(nullptr, decoder.Decoder());
        window->resize(400, 400);
        window->show();
        window->installEventFilter(&paints);
        QApplication::processEvents();
    }
    // Opening the gate lets a decode still held there go on. The fit options point to variables of
    // the test body, which are gone by now, so the pointers are cleared before another window
    // could read them.
    void TearDown() override
    {
        window.reset();
        decoder.Open();
        ResetSystemMetrics();
        CPictureView::SetFitOptions(nullptr, nullptr);
    }

    void Send(int command, const std::string& name = {})
    {
        CEvent event("");
        event.command = command;
        if (!name.empty()) {
            // The length includes the closing zero, so the name is passed on as a terminated
            // string.
            event.SetValueBytes(name.c_str(), std::uint32_t(name.size() + 1));
        }
        window->OnEvent(&event);
    }
    // grab() paints the widget by itself. A test that counts paint events must therefore reset the
    // counter after calling this, and the paint also updates the picture size the window
    // remembers.
    QColor Pixel(int x, int y) { return window->grab().toImage().pixelColor(x, y); }

    // Counts the paint events the window receives.
    struct PaintCounter : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            // Returning false passes the event on, so the window still paints while it is being
            // counted.
            return false;
        }
    } paints;
    FakeDecoder decoder;
    std::unique_ptr<CPictureView> window;
};

const QColor kGrey(96, 96, 96);

TEST_F(PictureView, APreparedPictureIsTakenWithoutASecondDecode)
{
    Send(PREPARE, "a40x30-red");
    Send(UPDATE, "a40x30-red");
    EXPECT_EQ(decoder.Decodes("a40x30-red"), 1);
    // The picture is fitted to the 400 by 400 window with its proportions kept: 40 by 30 grows
    // tenfold to 400 by 300, and the 40 by 40 one below fills the window.
    EXPECT_EQ(window->GetPictureRect(), QRect(0, 0, 400, 300));
    Send(UPDATE, "b40x40-blue");
    EXPECT_EQ(decoder.Decodes("b40x40-blue"), 1);
    EXPECT_EQ(window->GetPictureRect(), QRect(0, 0, 400, 400));
    // The name is compared as recorded: another spelling is another request.
    Send(PREPARE, "c40x40-red");
    Send(UPDATE, "C40x40-red");
    EXPECT_EQ(decoder.Decodes("c40x40-red"), 1);
    EXPECT_EQ(decoder.Decodes("C40x40-red"), 1);
}

TEST_F(PictureView, UpdateNonShowChangesThePictureWithoutRepaint)
{
    Send(UPDATE, "a40x30-red");
    QApplication::processEvents();
    EXPECT_EQ(Pixel(100, 100), QColor(Qt::red));
    // Reset after the pixel check above, which has painted the window itself.
    paints.count = 0;
    Send(UPDATE_NON_SHOW, "b40x40-blue");
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    Send(SHOW);
    ASSERT_TRUE(WaitUntil([&] { return paints.count > 0; }));
    EXPECT_EQ(Pixel(100, 100), QColor(Qt::blue));
}

// While catching up, each new name replaces the one before it, and the decoding waits for SHOW.
// Three names in a row therefore cost one decode, and until then the rectangle is still that of
// the first picture, 400 by 300.
TEST_F(PictureView, BroughtToATimeOnlyTheLastPictureIsDecodedWithTheShow)
{
    Send(UPDATE, "a40x30-red");
    for (const char* name : {"b40x40-blue", "c40x40-red", "d40x40-blue"}) {
        Send(UPDATE_NON_SHOW, name);
    }
    EXPECT_EQ(decoder.Decodes("b40x40-blue") + decoder.Decodes("c40x40-red") + decoder.Decodes("d40x40-blue"),
              0);
    EXPECT_EQ(window->GetPictureRect(), QRect(0, 0, 400, 300));
    Send(SHOW);
    EXPECT_EQ(decoder.Decodes("d40x40-blue"), 1);
    EXPECT_EQ(decoder.Decodes("b40x40-blue") + decoder.Decodes("c40x40-red"), 0);
    EXPECT_EQ(window->GetPictureRect(), QRect(0, 0, 400, 400));
    EXPECT_EQ(Pixel(100, 100), QColor(Qt::blue));
    // A reset forgets the picture not yet shown.
    Send(UPDATE_NON_SHOW, "c40x40-red");
    Send(RESET);
    Send(SHOW);
    EXPECT_EQ(decoder.Decodes("c40x40-red"), 0);
    EXPECT_EQ(window->GetShownText(), CPictureView::kNotAvailable);
}

TEST_F(PictureView, ALateLoadKeepsThePreviousPictureAndNeverShowsUpLater)
{
    // The gate is closed, so the second update is sure to run into this limit. The window then
    // gives up waiting and keeps the red picture, without a message.
    window->SetLoadWaitLimit(std::chrono::milliseconds(50));
    Send(UPDATE, "a40x30-red");
    Send(UPDATE, "slow40x30-green");
    EXPECT_EQ(Pixel(100, 100), QColor(Qt::red));
    EXPECT_EQ(window->GetShownText(), "");
    Send(PREPARE, "b40x30-blue");
    decoder.Open();
    Send(UPDATE, "b40x30-blue");
    // The late decode did run to its end, yet the window shows blue: a result that comes after its
    // update was given up is not displayed.
    EXPECT_EQ(decoder.Decodes("slow40x30-green"), 1);
    EXPECT_EQ(Pixel(100, 100), QColor(Qt::blue));
}

TEST_F(PictureView, ALargePictureIsScaledIntoTheWindowOverTheBackground)
{
    Send(UPDATE, "a1600x1200-red");
    EXPECT_EQ(window->GetPictureRect(), QRect(0, 0, 400, 300));
    // Not painted yet, so this is still the initial size of 400 by 200, although the rectangle
    // already fits the new picture.
    EXPECT_EQ(window->GetPictureSize(), QSize(400, 200));
    EXPECT_EQ(Pixel(200, 150), QColor(Qt::red));
    // Painting sets the size that zooming and the full-screen decision use.
    EXPECT_EQ(window->GetPictureSize(), QSize(1600, 1200));
    // The scaled picture covers rows 0 to 299, so these points start at the first row below it.
    for (const QPoint& p : {QPoint(0, 300), QPoint(200, 350), QPoint(399, 399)}) {
        EXPECT_EQ(Pixel(p.x(), p.y()), kGrey) << p.x() << "," << p.y();
    }
}

TEST_F(PictureView, FullScreenDrawsUnscaledWhereTheOptionsSaySo)
{
    SYSTEM_METRICS metrics;
    metrics.screenWidth = 1280;
    metrics.screenHeight = 1024;
    SetSystemMetrics(metrics);
    bool shrink = false;
    bool enlarge = false;
    // The window reads the options through these pointers, so changing the two variables in the
    // loop is enough.
    CPictureView::SetFitOptions(&shrink, &enlarge);
    window->resize(1280, 1024);
    const struct
    {
        std::string name;
        bool shrink;
        bool enlarge;
        bool actual;
        bool bars;
        // The expected top left corner. An unscaled picture smaller than the screen is centred:
        // (1280 - 640) / 2 is 320 and (1024 - 480) / 2 is 272. A larger one starts at 0, 0 and
        // gets scroll bars.
        QPoint at;
    } cases[] = {
        {"a2000x1500-red", false, false, true, true, {0, 0}},
        {"b2000x1500-red", true, false, false, false, {0, 0}},
        {"c640x480-red", false, false, true, false, {320, 272}},
        {"d640x480-red", false, true, false, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shrink = c.shrink;
        enlarge = c.enlarge;
        Send(UPDATE, c.name);
        // Painting stores the picture's true size, which the change to full screen compares with
        // the screen. Without it the decision would rest on an older size.
        window->grab();
        window->OnCaptionModeChanged(true);
        EXPECT_EQ(window->IsActualSize(), c.actual);
        EXPECT_EQ((window->GetStyle() & CBaseWnd::WS_HSCROLL) != 0, c.bars);
        EXPECT_EQ(window->GetPictureRect().topLeft(), c.at);
        window->OnCaptionModeChanged(false);
        EXPECT_FALSE(window->IsActualSize());
        EXPECT_EQ(window->GetStyle() & (CBaseWnd::WS_HSCROLL | CBaseWnd::WS_VSCROLL), 0U);
    }
    enlarge = false;
    Send(UPDATE, "e640x480-red");
    window->grab();
    window->OnCaptionModeChanged(true);
    ASSERT_EQ(window->size(), QSize(1280, 1024));
    // Column 319 is the last one left of the centred picture and column 320 its first, so the two
    // pixels pin down the edge exactly.
    EXPECT_EQ(Pixel(319, 500), kGrey);
    EXPECT_EQ(Pixel(320, 272), QColor(Qt::red));
}

TEST_F(PictureView, ResetShowsThatNoPictureIsAvailable)
{
    Send(UPDATE, "a40x30-red");
    Send(RESET);
    EXPECT_EQ(window->GetShownText(), CPictureView::kNotAvailable);
    EXPECT_EQ(window->GetPictureRect(), QRect());
    EXPECT_EQ(Pixel(300, 300), kGrey);
    Send(UPDATE, "missing");
    EXPECT_EQ(window->GetShownText(), "Can't find file\r\n\"missing\"");
}

// Pixels of the image that differ from the background colour.
int Ink(const QImage& image, const QColor& background)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += image.pixelColor(x, y) != background;
        }
    }
    return inked;
}

// Whether text is cut off is measured in pixels. The message is drawn unbroken on a wide image
// with the same font and colours, and the wrapped one in the 160 pixel wide window must show at
// least nine tenths as many coloured pixels. Text running out of the window would fall short of
// that.
TEST_F(PictureView, AMessageWrapsSoThatAllOfItShowsInsideTheWindow)
{
    const std::string name =
        "00/00/00/00/camera_090045_cut_short_by_the_recorder_" + std::string(40, 'x') + ".jpg";
    const struct
    {
        const char* what;
        std::string before;
        QColor background;
        QColor pen;
    } cases[] = {
        {"over the previous picture", "a40x100-red", Qt::red,
         window->palette().color(window->foregroundRole())},
        {"on the empty window", "", kGrey, QColor(CPictureView::kEmptyText)},
    };
    window->resize(160, 400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Send(RESET);
        // The first case needs a picture behind the text. 40 by 100 fits the 160 by 400 window
        // exactly at four times its size, so the background is red all over.
        if (!c.before.empty()) {
            Send(UPDATE, c.before);
        }
        Send(UPDATE, name);
        ASSERT_EQ(window->GetShownText(), "Can't find file\r\n\"" + name + "\"");
        QImage whole(4000, 100, QImage::Format_RGB32);
        whole.fill(c.background);
        QPainter painter(&whole);
        painter.setFont(window->font());
        painter.setPen(c.pen);
        painter.drawText(whole.rect(), Qt::AlignLeft | Qt::AlignTop, FromCp1252(window->GetShownText()));
        painter.end();
        const int unbroken = Ink(whole, c.background);
        ASSERT_GT(unbroken, 0);
        EXPECT_GE(Ink(window->grab().toImage(), c.background), unbroken * 9 / 10);
    }
}

// The program's own decoding: names as recorded below the data folder, messages naming them so.
TEST(PictureDecoding, RecordedNamesAreLookedUpInsideTheDataFolder)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    fs::create_directories(folder + "00/Radar");
    WriteFileBytes(folder + "00/Radar/pic.bmp.gz", WrapAsGz(MakeBmpImage(6, 4, [](int x, int) {
                       return x < 3 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
                   })));
    WriteFileBytes(folder + "00/photo.jpeg", "x");
    WriteFileBytes(folder + "00/bad.bin", "bad");
    // This file exists, but above the folder 00. The request "00/../top.png" must still report it
    // as not found.
    WriteFileBytes(folder + "top.png", "x");
    // The request differs from the file on disk in upper and lower case and uses a backslash, and
    // is found nevertheless.
    PICTURE_DATA picture = DecodePictureFile(folder, folder + "00/radar\\PIC.BMP.GZ");
    ASSERT_TRUE(picture.HasBitmap()) << picture.text;
    EXPECT_EQ(QSize(picture.width, picture.height), QSize(6, 4));
    EXPECT_EQ(picture.bitmap.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(picture.bitmap.pixelColor(5, 3), QColor(Qt::blue));
    const struct
    {
        std::string name;
        std::string text;
    } cases[] = {
        {"00/missing.png", "Can't find file\r\n\"%\""},
        {"00/photo.jpeg", "Unknown file type: %"},
        {"00/bad.bin", " error reading bin-file header"},
        {"00/../top.png", "Can't find file\r\n\"%\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string request = folder + c.name;
        std::string text = c.text;
        // The percent sign in an expected text stands for the full request, since messages repeat
        // the name as it was asked for and not as it is on disk.
        if (const auto at = text.find('%'); at != std::string::npos) {
            text.replace(at, 1, request);
        }
        EXPECT_EQ(DecodePictureFile(folder, request).text, text);
    }
}

} // namespace

namespace {

// The program's "PICTURE" window in a frame of the real main frame.
class PictureWindowInFrame : public PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        CEventTypeRecord record;
        record.name = "PICTURE";
        pictureType = root.eventTypes.Register(record, false);
        root.eventTypes.Finalise();
        RegisterDataWindows(root.viewClasses);
    }

    // The view kind must be set before the base class opens the channel. The result is null when
    // no frame was made or the frame holds another kind of window, so callers check it.
    CPictureView* Open(CChannel* channel)
    {
        channel->GetPageState().viewKind = Kind("PICTURE");
        CChildWnd* child = PaneTest::Open(channel);
        return child ? qobject_cast<CPictureView*>(child->GetView()) : nullptr;
    }

    int pictureType = 0;
};

// The import keeps a picture source's first picture size with it; a new window starts from it.
TEST_F(PictureWindowInFrame, ANewWindowTakesItsSourcesPictureSize)
{
    CChannel* channel = Make("PICTURES", "Camera");
    CESrc* source = root.dispatcher.GetOrCreateEventSource({7, 1, 0, pictureType});
    ASSERT_NE(source, nullptr);
    const std::int32_t size[2] = {640, 480};
    // The size is stored as raw bytes, two 32-bit numbers with the width first. It has to be at
    // the source before the window opens, since the window takes it over when it starts.
    source->SetExtra(std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(size),
                                               reinterpret_cast<const std::uint8_t*>(size) + sizeof size));
    channel->AddEventSource(source);
    channel->GetPageState().sizeIndex = 5;
    CPictureView* view = Open(channel);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPictureSize(), QSize(640, 480));
    EXPECT_EQ(view->GetPreferredSize(), QSize(640, 480));
    // The window is closed before its channel loses the source.
    channel->ShowWindow(false);
    channel->RemoveEventSource(source);
}

TEST_F(PictureWindowInFrame, TheZoomLevelScalesThePictureSize)
{
    CPictureView* view = Open(Make("PICTURES", "Radar"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->SupportsSysCommand(kScZoomMax));
    EXPECT_TRUE(view->SupportsSysCommand(kScZoomUp));
    const struct
    {
        int level;
        QSize size;
    } cases[] = {{5, {400, 200}}, {7, {1600, 800}}, {6, {800, 400}}, {3, {100, 50}}, {1, {25, 12}}};
    for (const auto& c : cases) {
        view->SetSizeIndex(c.level);
        EXPECT_EQ(view->GetPreferredSize(), c.size) << c.level;
    }
}

} // namespace
