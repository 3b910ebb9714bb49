/*
 * Tests the ruler control from its stored settings up to its painted pixels and its answers to the
 * mouse. One fixture points the process-wide profile at a temporary file and puts the global ruler
 * settings back to defaults before and after each test. The other shows a 400 by 15 pixel ruler
 * over one hour of data, attaches a time field and collects the codes the ruler sends. Its tests
 * change the model or send mouse events, then read back pixels, label places, field text or codes.
 * Settings and cursors are global, so a test that loads the cursors also destroys them.
 */
#include "platform/profile.h"
#include "shell/colors.h"
#include "shell/controls/color_edit.h"
#include "shell/ruler/ruler.h"
#include "shell/ruler/ruler_settings.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Only the part before the first backslash becomes the ini group; the rest ends up as a prefix of
// each key, as the expected file text below shows.
constexpr const char* kSection = "KOLT\\Configuration\\Ruler";
constexpr int64_t kMinute = 60000;
constexpr int64_t kHour = 60 * kMinute;

// A private settings profile, and the ruler settings back at their defaults afterwards.
class ProfileFixture : public testing::Test
{
protected:
    ProfileFixture()
    {
        // The member dir is constructed before this body runs, so Path() already lies in an
        // existing directory.
        CProfile::UseFile(Path());
        GetRulerSettings() = RULER_SETTINGS{};
    }
    ~ProfileFixture() override
    {
        // Members are destroyed after this body, so the profile is switched away from the file
        // before dir deletes it.
        CProfile::UseFile({});
        GetRulerSettings() = RULER_SETTINGS{};
    }

    std::string Path() const { return dir.filePath("profile.ini").toStdString(); }
    // Syncs first so that values still held in memory reach the file. A file that cannot be opened
    // gives an empty array, so a missing file and an empty one look the same to the caller.
    QByteArray ProfileBytes() const
    {
        CProfile::Sync();
        QFile file(QString::fromStdString(Path()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// Takes widget coordinates and delivers the event synchronously, so its effects can be checked on
// the next line.
void SendMouse(QWidget& widget, QEvent::Type type, int x, int y)
{
    const QPointF at(x, y);
    // Qt reports the buttons still down after the event, so a release of the only button carries
    // none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

using RulerSettings = ProfileFixture;

TEST_F(RulerSettings, EmptySectionGivesTheDefaultsAndAllNineAreWritten)
{
    GetRulerSettings().Load(kSection);
    const RULER_SETTINGS& s = GetRulerSettings();
    // Colours hold blue in the high byte and red in the low one: 0xFF0000 is blue text and
    // 0xC0C0FF a light red.
    EXPECT_EQ(s.colorBackground, 0xFFFFFFu);
    EXPECT_EQ(s.colorTickMarkSmall, 0x404040u);
    EXPECT_EQ(s.colorTickMarkLarge, 0x000000u);
    EXPECT_EQ(s.colorText, 0xFF0000u);
    EXPECT_EQ(s.colorInvalid, 0xC0C0FFu);
    EXPECT_EQ(s.colorOutbound, 0x800000u);
    EXPECT_EQ(s.colorLine, 0x404040u);
    EXPECT_EQ(s.fontHeight, 20);
    EXPECT_EQ(s.fontFaceName, "Arial");
    // Loading fills in defaults without writing them back; the file gets its first bytes from
    // SaveSettings.
    EXPECT_TRUE(ProfileBytes().isEmpty());

    CRuler::SaveSettings(kSection);
    // The comparison is byte for byte, so key names, order and decimal form all count. For
    // example, 0xC0C0FF is stored as 12632319.
    EXPECT_EQ(ProfileBytes().toStdString(), "[KOLT]\n"
                                            "Configuration\\Ruler\\Color-Invalid=12632319\n"
                                            "Configuration\\Ruler\\Color-Line=4210752\n"
                                            "Configuration\\Ruler\\Color-Outbound=8388608\n"
                                            "Configuration\\Ruler\\Color-TickMarkLarge=0\n"
                                            "Configuration\\Ruler\\Color-TickMarkSmall=4210752\n"
                                            "Configuration\\Ruler\\ColorBackground=16777215\n"
                                            "Configuration\\Ruler\\ColorText=16711680\n"
                                            "Configuration\\Ruler\\Font-Facename=Arial\n"
                                            "Configuration\\Ruler\\Font-Height=20\n");
}

TEST_F(RulerSettings, PresentValuesReplaceTheDefaultsEvenWhenZero)
{
    // Zero is a real colour, black, so loading has to tell a stored 0 from an absent key.
    // Color-Line is left unwritten to show that an absent key keeps its default.
    CProfile::WriteInt(kSection, "ColorBackground", 0);
    CProfile::WriteInt(kSection, "Color-Outbound", 0x123456);
    CProfile::WriteInt(kSection, "Font-Height", 9);
    CProfile::WriteString(kSection, "Font-Facename", "Courier New");
    CRuler::LoadSettings(kSection);
    const RULER_SETTINGS& s = GetRulerSettings();
    EXPECT_EQ(s.colorBackground, 0u);
    EXPECT_EQ(s.colorOutbound, 0x123456u);
    EXPECT_EQ(s.colorLine, 0x404040u);
    EXPECT_EQ(s.fontHeight, 9);
    EXPECT_EQ(s.fontFaceName, "Courier New");
}

TEST_F(RulerSettings, LabelFontIsLimitedByTheRulerHeight)
{
    // A ruler 15 pixels high leaves room for 12; at 40 pixels the configured font height of 20 is
    // the limit instead.
    EXPECT_EQ(RulerFontHeight(15), 12);
    EXPECT_EQ(RulerFontHeight(40), 20);
    CRuler ruler;
    ruler.resize(400, 15);
    ruler.show();
    // The height is checked within one pixel, because font metrics move in steps and need not hit
    // the limit exactly.
    EXPECT_LE(QFontMetrics(ruler.GetLabelFont()).height(), 12);
    EXPECT_GE(QFontMetrics(ruler.GetLabelFont()).height(), 11);
    // Resizing alone has to refresh the label font; nothing else is called in between.
    ruler.resize(400, 40);
    EXPECT_LE(QFontMetrics(ruler.GetLabelFont()).height(), 20);
    EXPECT_GE(QFontMetrics(ruler.GetLabelFont()).height(), 19);
}

TEST_F(RulerSettings, CursorsCarryTheirHotSpots)
{
    // Holds only while no earlier test has left the global cursors loaded.
    EXPECT_EQ(GetRulerCursor(RulerCursor::Normal), nullptr);
    ASSERT_TRUE(CRuler::LoadCursors());
    struct Case
    {
        RulerCursor which;
        QPoint hotSpot;
    };
    for (const Case& c : {Case{RulerCursor::Normal, {1, 1}}, Case{RulerCursor::MarkerDrag, {9, 4}},
                          Case{RulerCursor::ScaleDrag, {16, 8}}}) {
        const QCursor* cursor = GetRulerCursor(c.which);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->hotSpot(), c.hotSpot);
        // The hot spot lies on the drawn shape.
        EXPECT_GT(cursor->pixmap().toImage().pixelColor(c.hotSpot).alpha(), 0);
    }
    EXPECT_TRUE(CRuler::DestroyCursors());
    EXPECT_EQ(GetRulerCursor(RulerCursor::ScaleDrag), nullptr);
}

class RulerWidget : public testing::Test
{
protected:
    const int64_t origin = CTimeValue(2024, 1, 1, 0, 0, 0, 0).Milliseconds();

    // The settings are reset here too, because the pixel tests compare against the defaults.
    RulerWidget()
    {
        GetRulerSettings() = RULER_SETTINGS{};
        ruler.resize(400, 15);
        ruler.show();
        ruler.Model().SetMaxMajorTicks(5, 0);
        ruler.SetTimeEdit(&edit);
        // Connected before the ranges are set, so codes sent during set-up land in the list as
        // well; the clear() at the end drops them and each test starts from an empty list.
        QObject::connect(&ruler, &CRuler::Notify, [this](const CRulerStruct& data) {
            EXPECT_EQ(data.GetRuler(), &ruler);
            codes.push_back(data.GetCode());
        });
        // The end is the last millisecond of the hour. The visible range below is the same, so the
        // scale has nowhere to move until a test narrows it.
        ruler.Model().SetDataRange(Ms(0), Ms(kHour - 1), 1);
        ruler.Model().SetVisibleRange(Ms(0), Ms(kHour - 1), 1);
        codes.clear();
    }

    CTimeValue Ms(int64_t ms) const { return CTimeValue::FromMilliseconds(origin + ms); }

    CRuler ruler;
    CColorEdit edit;
    std::vector<int> codes;
    QTemporaryDir dir;
};

TEST_F(RulerWidget, GrabbedRulerShowsBackgroundBandsTicksAndMarker)
{
    ruler.Model().AddZone(Ms(20 * kMinute), Ms(25 * kMinute));
    ruler.Model().SetPosition(Ms(40 * kMinute), 0);
    // PNG is lossless, so the reloaded pixels can be compared with exact colours.
    const QString png = dir.filePath("ruler.png");
    ASSERT_TRUE(ruler.grab().save(png));
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(400, 15));
    const auto at = [&image](int x, int y) { return ToColorRef(image.pixelColor(x, y)); };

    const RULER_SETTINGS& s = GetRulerSettings();
    EXPECT_EQ(at(60, 9), s.colorBackground);
    // The visible range starts at the data start: the left margin is out of the data.
    EXPECT_EQ(at(3, 9), s.colorOutbound);
    EXPECT_EQ(at(398, 9), s.colorOutbound);
    // The band starts one pixel after the x of its start time and includes the x of its end time;
    // the pixel after that is background again.
    const int zoneFirst = ruler.Model().TimeToX(Ms(20 * kMinute)) + 1;
    const int zoneLast = ruler.Model().TimeToX(Ms(25 * kMinute));
    EXPECT_EQ(at(zoneFirst, 9), s.colorInvalid);
    EXPECT_EQ(at(zoneLast, 9), s.colorInvalid);
    EXPECT_EQ(at(zoneLast + 1, 9), s.colorBackground);
    EXPECT_EQ(at(60, 11), s.colorLine);

    const RULER_PAINT paint = ruler.Model().Paint();
    ASSERT_EQ(paint.majorTicks.size(), 6u);
    EXPECT_EQ(paint.majorTicks[2], 104);
    // A large tick covers rows 8 to 12 here, while a small one starts at row 10, so row 9 above it
    // stays background.
    EXPECT_EQ(at(104, 8), s.colorTickMarkLarge);
    EXPECT_EQ(at(104, 12), s.colorTickMarkLarge);
    EXPECT_EQ(at(104, 13), s.colorBackground); // the tick ends one pixel short
    const int minor = paint.minorTicks[7];
    EXPECT_EQ(at(minor, 10), s.colorTickMarkSmall);
    EXPECT_EQ(at(minor, 9), s.colorBackground);

    // markerLeft is the marker's left edge; half its width further is the column of the position
    // itself, 263 for minute 40.
    const int column = paint.markerLeft + CRulerModel::kMarkerHalfWidth;
    EXPECT_EQ(column, 263);
    EXPECT_EQ(at(column, 13), ToColorRef(Qt::red));
    EXPECT_EQ(at(column, 14), ToColorRef(Qt::black));
    EXPECT_EQ(at(column + 4, 13), ToColorRef(Qt::black));
}

// A label is never cut or hidden: near an edge it moves inside the ruler and off the bands outside
// the data, and a tick off them has none.
TEST_F(RulerWidget, LabelsStayWholeWhereTheDataIs)
{
    // The whole data range is shown: both margins are bands outside the data.
    RULER_PAINT paint = ruler.Model().Paint();
    ASSERT_EQ(paint.outbound.size(), 2U);
    // Band limits are inclusive, so the data begins one pixel after the left band's last and ends
    // one before the right band's first.
    const int low = paint.outbound[0].last + 1;
    const int high = paint.outbound[1].first;
    auto labels = ruler.PlaceLabels(paint);
    ASSERT_GE(labels.size(), 2U);
    for (const auto& [place, text] : labels) {
        EXPECT_GE(place.left(), low) << text.toStdString();
        EXPECT_LE(place.right(), high - 1) << text.toStdString();
    }
    // "00:00:00" stands at the data start, at the left band's edge: it would be half hidden.
    EXPECT_EQ(labels.front().second, "00:00:00");
    EXPECT_EQ(labels.front().first.left(), low);

    // Inside the data, the labels reach to the ruler's own edges, and no further.
    ruler.Model().SetVisibleRange(Ms(10 * kMinute), Ms(20 * kMinute), 1);
    paint = ruler.Model().Paint();
    ASSERT_TRUE(paint.outbound.empty());
    labels = ruler.PlaceLabels(paint);
    // The paint data may hold labels for ticks beyond the ruler's edges; only those with their
    // tick on the ruler should be placed.
    const int onRuler =
        int(std::count_if(paint.labels.begin(), paint.labels.end(),
                          [this](const RULER_LABEL& l) { return l.x >= 0 && l.x < ruler.width(); }));
    EXPECT_EQ(int(labels.size()), onRuler);
    for (const auto& [place, text] : labels) {
        EXPECT_GE(place.left(), 0) << text.toStdString();
        EXPECT_LT(place.right(), ruler.width()) << text.toStdString();
    }
}

TEST_F(RulerWidget, MouseDragsReportAndFillTheTimeField)
{
    ruler.Model().JumpTo(Ms(30 * kMinute), 0);
    codes.clear();
    EXPECT_EQ(edit.text().toStdString(), "2024.01.01 - 00:30:00");
    const int centre = ruler.Model().TimeToX(ruler.Model().GetPosition());
    // The row decides what is grabbed: 13 is on the marker, while row 2 further down takes hold of
    // the scale.
    SendMouse(ruler, QEvent::MouseButtonPress, centre, 13);
    EXPECT_EQ(ruler.Model().GetDrag(), CRulerModel::Drag::Marker);
    SendMouse(ruler, QEvent::MouseMove, centre + 95, 13);
    // 95 pixels are just under 15 minutes at this scale, so the drag from 00:30:00 ends at
    // 00:44:59.
    EXPECT_EQ(edit.text().toStdString(), ruler.Model().XToTime(centre + 95).Format(0x11));
    EXPECT_EQ(edit.text().toStdString(), "2024.01.01 - 00:44:59");
    SendMouse(ruler, QEvent::MouseButtonRelease, centre + 95, 13);
    EXPECT_EQ(codes, (std::vector<int>{3, 1, 2}));

    // The whole data range is shown: the scale cannot move, and a drag that moves nothing says
    // nothing.
    codes.clear();
    SendMouse(ruler, QEvent::MouseButtonPress, 100, 2);
    EXPECT_EQ(ruler.Model().GetDrag(), CRulerModel::Drag::Scale);
    SendMouse(ruler, QEvent::MouseMove, 90, 2);
    SendMouse(ruler, QEvent::MouseButtonRelease, 90, 2);
    EXPECT_TRUE(codes.empty());

    // With half the data visible the scale can move, so the same 10 pixel drag that was silent
    // above now reports.
    ruler.Model().SetVisibleRange(Ms(0), Ms(kHour / 2), 1);
    codes.clear();
    SendMouse(ruler, QEvent::MouseButtonPress, 100, 2);
    SendMouse(ruler, QEvent::MouseMove, 90, 2);
    SendMouse(ruler, QEvent::MouseButtonRelease, 90, 2);
    EXPECT_EQ(codes, (std::vector<int>{6, 4, 5, 2}));

    // A default-constructed time empties the field instead of showing a date.
    ruler.ShowTimeText(CTimeValue());
    EXPECT_TRUE(edit.text().isEmpty());
}

TEST_F(RulerWidget, DragCursorsFollowTheDrag)
{
    ASSERT_TRUE(CRuler::LoadCursors());
    // A second ruler is built because the fixture's own was constructed before the cursors were
    // loaded.
    CRuler withCursors;
    withCursors.resize(400, 15);
    withCursors.show();
    EXPECT_EQ(withCursors.cursor().hotSpot(), QPoint(1, 1));
    SendMouse(withCursors, QEvent::MouseButtonPress, 100, 2);
    EXPECT_EQ(withCursors.cursor().hotSpot(), QPoint(16, 8));
    SendMouse(withCursors, QEvent::MouseButtonRelease, 100, 2);
    EXPECT_EQ(withCursors.cursor().hotSpot(), QPoint(1, 1));
    // Leaves no cursors behind, since CursorsCarryTheirHotSpots expects nullptr at its start
    // whatever the test order.
    CRuler::DestroyCursors();
}
