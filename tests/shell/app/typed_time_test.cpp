#include "dialogs/modal_script.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/control_test_support.h"
#include "shell/controls/color_edit.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QTabBar>
#include <fstream>
#include <string>

namespace {

// The last record of a sentence at or before the time in the sample's minute log of the time: its
// fields after the name.
std::vector<std::string> LastRecorded(const char* sentence, CTimeValue time)
{
    const CTimeValue begin(2024, 5, 14, 9, 0, 0, 0);
    const std::int64_t minute = (time - begin).Milliseconds() / 60000;
    std::ifstream log(SamplesFolder() / "bridge-5min/00/00/00" / ("0" + std::to_string(minute)) /
                      "vdrevent.log");
    std::vector<std::string> last;
    for (std::string line; std::getline(log, line);) {
        const std::vector<std::string> fields = LogFields(line);
        if (fields.size() > 5 && fields[0] == "13" && fields[4] == sentence &&
            begin + Ms(minute * 60000 + std::stoll(fields[1])) <= time) {
            last.assign(fields.begin() + 5, fields.end());
        }
    }
    return last;
}

// A time typed into "Set current playback time ..." as a user types it: a click on the hour, then
// the digits, each full field passing on to the next.
class TypedTime : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ShowPage(kNavigationPage);
    }

    void SetTime(const CModalScript::Action& answer)
    {
        CModalScript script;
        script.Then("192", answer);
        frame->UpdateCommandUI();
        ASSERT_TRUE(Action(kSetTimeCommand)->isEnabled());
        frame->OnCommand(kSetTimeCommand);
        ASSERT_TRUE(script.Done());
        Settle();
    }
    static CModalScript::Action Typed(const std::string& digits)
    {
        return [digits](QDialog& dialog) {
            auto& field = *static_cast<CDlgTimePos&>(dialog).Item<CExtDateTimeCtrl>(CDlgTimePos::kPositionId);
            field.resize(300, field.height());
            for (int x = 0; x < field.width(); ++x) {
                if (field.cursorPositionAt(QPoint(x, field.height() / 2)) ==
                    CExtDateTimeModel::kFieldPositions[CExtDateTimeModel::kHour].first + 1) {
                    SendMouse(field, QEvent::MouseButtonPress, QPoint(x, field.height() / 2), Qt::LeftButton);
                    SendMouse(field, QEvent::MouseButtonRelease, QPoint(x, field.height() / 2),
                              Qt::LeftButton);
                    break;
                }
            }
            for (const char digit : digits) {
                SendKey(field, Qt::Key_0 + (digit - '0'));
            }
            dialog.accept();
        };
    }
};

// After Find left the time at 09:03:00.020, or the time stood at a whole second, "09:03:40" typed
// stands at 09:03:40.000 and shows what the log holds at or before it: the heading and position
// recorded at 09:03:39, not those of 09:03:40.010 and .020.
TEST_F(TypedTime, TheSameTypedTimeFromTwoPositionsShowsTheSameValues)
{
    const CTimeValue typed(2024, 5, 14, 9, 3, 40, 0);
    const std::string heading = LastRecorded("HEHDT", typed).at(0);
    const std::string latitude = LastRecorded("GPGGA", typed).at(1).substr(2, 6);
    ASSERT_EQ(heading, "53.2");
    for (const CTimeValue from :
         {CTimeValue(2024, 5, 14, 9, 3, 0, 20), CTimeValue(2024, 5, 14, 9, 1, 10, 0)}) {
        SCOPED_TRACE("from " + from.Format(CTimeValue::kHmsMs));
        SetTime(SetTimeAnswer(from));
        ASSERT_EQ(Loader()->GetTimeB(), from);
        SetTime(Typed("090340"));
        EXPECT_EQ(Loader()->GetTimeB(), typed);
        EXPECT_EQ(frame->GetTimeEdit()->text().toStdString(), "2024.05.14 - 09:03:40");
        EXPECT_NE(InstrumentShown(*frame, "Gyro 1 (Heading true (HDT))").find("053.2"), std::string::npos)
            << InstrumentShown(*frame, "Gyro 1 (Heading true (HDT))");
        EXPECT_NE(InstrumentShown(*frame, "GPS 1 (Position (GGA))").find(latitude), std::string::npos)
            << InstrumentShown(*frame, "GPS 1 (Position (GGA))") << " has no " << latitude;
    }
}

} // namespace
