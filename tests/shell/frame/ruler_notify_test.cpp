/*
 * Checks how the main frame turns notifications of the time ruler into calls on the loader, the
 * channels and the graph windows. A marker drag is a sequence: begin suspends playback, drag steps
 * jump along, and the final position sets the time and restarts or resumes. The recording channel
 * writes into the loader's own call list, so Log() shows the calls of both in one order, and that
 * order is what the tests compare.
 */
#include "shell/app_test_support.h"
#include "shell/ruler/ruler.h"
#include "shell/ruler/ruler_struct.h"

#include <QThread>

namespace {

using Strings = std::vector<std::string>;

class RulerNotify : public AppTest
{
protected:
    // The base set-up must run first, because the frame, channels and loader are used right after
    // it. The call list is cleared last, so that nothing recorded while preparing the ruler shows
    // up in a test.
    void SetUp() override
    {
        AppTest::SetUp();
        vdb.open = true;
        channels->staticChannel = &graph;
        channels->errorChannel = &graph;
        ruler = frame->GetRuler();
        ruler->SetDataRange(T(0), T(600000), 1);
        ruler->SetVisibleRange(T(0), T(600000), 1);
        ruler->SetPosition(T(1000), 1);
        loader.calls.clear();
    }
    static CTimeValue T(int64_t ms) { return CTimeValue::FromMilliseconds(ms); }
    // Start and end matter to the range code; the other tests leave them at 0. The result is the
    // frame's own answer.
    int Notify(int code, int64_t ms, int64_t start = 0, int64_t end = 0)
    {
        return frame->OnRulerNotify(CRulerStruct(ruler, code, T(ms), T(start), T(end)));
    }

    RecordingChannel graph{loader.calls};
    CRuler* ruler = nullptr;
};

TEST_F(RulerNotify, PositionSetWhileStoppedJumpsSetsTheTimeJumpsAgainAndResets)
{
    // Nothing plays, so the log has no Suspend, Stop or Play. The jump is sent both before and
    // after the time is set.
    EXPECT_EQ(Notify(RULER_NOTIFY_POSITION, 5000), 0);
    EXPECT_EQ(Log(), (Strings{"SendJump(5000)", "SetCurrentTime(5000)", "ClearStepFlag", "SendJump(5000)",
                              "SendCommand(3)"}));
    EXPECT_FALSE(loader.playing);
}

TEST_F(RulerNotify, MarkerDragWhilePlayingSuspendsFollowsWithTheGraphAndRestartsAtTheDrop)
{
    loader.playing = true;
    // Begin suspends once and each drag step adds one JumpTo. The drop does not lift the
    // suspension with Suspend(0); it ends in Stop(0) and Play(0) instead.
    EXPECT_EQ(Notify(RULER_NOTIFY_BEGIN, 1000), 0);
    EXPECT_EQ(Notify(RULER_NOTIFY_DRAG, 2000), 0);
    EXPECT_EQ(Notify(RULER_NOTIFY_DRAG, 3000), 0);
    EXPECT_EQ(Notify(RULER_NOTIFY_POSITION, 3000), 0);
    EXPECT_EQ(Log(),
              (Strings{"Suspend(1)", "JumpTo(2000)", "JumpTo(3000)", "SendJump(3000)", "SetCurrentTime(3000)",
                       "ClearStepFlag", "Stop(0)", "SendJump(3000)", "SendCommand(3)", "Play(0)"}));
    EXPECT_TRUE(loader.playing);
}

TEST_F(RulerNotify, AMouseDragOfTheMarkerTakesThatRoad)
{
    loader.playing = true;
    // The ruler's model gives the x of the marker, so the press hits it whatever the ruler's width
    // is.
    const QPoint marker(ruler->Model().TimeToX(ruler->GetPosition()), ruler->height() - 2);
    const QPoint drop(ruler->Model().TimeToX(T(300000)), marker.y());
    SendMouse(*ruler, QEvent::MouseButtonPress, marker);
    SendMouse(*ruler, QEvent::MouseMove, (marker + drop) / 2);
    SendMouse(*ruler, QEvent::MouseMove, drop);
    SendMouse(*ruler, QEvent::MouseButtonRelease, drop);
    const Strings log = Log();
    // Must stop the test on an empty log, since front() and back() below need an element.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Suspend(1)");
    EXPECT_NE(std::find(log.begin(), log.end(), "Stop(0)"), log.end());
    EXPECT_EQ(log.back(), "Play(0)");
    // The times jumped to depend on how pixels map to time, so only the start of the call is
    // compared.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& call) { return call.starts_with("JumpTo("); }));
}

// The marker taken and let go where it stood: playback goes on, no window is told to start over.
TEST_F(RulerNotify, APositionAtTheCurrentTimeResumesAndResetsNothing)
{
    loader.playing = true;
    // The loader already stands at the position notified below, and that alone makes the drop a
    // resume instead of a restart.
    loader.time = T(5000);
    EXPECT_EQ(Notify(RULER_NOTIFY_BEGIN, 5000), 0);
    EXPECT_EQ(Notify(RULER_NOTIFY_POSITION, 5000), 0);
    EXPECT_EQ(Log(), (Strings{"Suspend(1)", "Suspend(0)"}));
    EXPECT_EQ(loader.suspensions, 0);
    EXPECT_TRUE(loader.playing);
}

TEST_F(RulerNotify, RangeChangeSetsTheGraphAxesAndRestartsOrResumesWhenTheTimeIsRefused)
{
    SOURCES none;
    CChannel* channel = list->CreateChannel("VIEWS", none, "G", {}, {}, {}, nullptr, 0, -1);
    // The view kind has to be set before ShowWindow, which makes the graph window that the test
    // then looks at.
    channel->GetPageState().viewKind = root.viewClasses.FindByKey("GRAPH");
    channel->ShowWindow(true);
    ASSERT_EQ(graphs.size(), 1U);
    loader.calls.clear();

    loader.playing = true;
    EXPECT_EQ(Notify(RULER_NOTIFY_RANGE_BEGIN, 0), 0);
    EXPECT_EQ(Notify(RULER_NOTIFY_RANGE, 0, 1000, 9000), 0);
    EXPECT_EQ(graphs[0]->calls, Strings{"axis"});
    // The start of the new range, 1000, becomes the current time.
    EXPECT_EQ(Log(), (Strings{"Suspend(1)", "SetCurrentTime(1000)", "ClearStepFlag", "Stop(0)",
                              "SendCommand(3)", "Play(0)"}));

    loader.calls.clear();
    // Set back by hand so that the final check sees the second pass alone.
    loader.suspensions = 0;
    // With the time refused there is no Stop or Play, and the suspension is simply taken back.
    loader.timeAccepted = false;
    EXPECT_EQ(Notify(RULER_NOTIFY_RANGE_BEGIN, 0), 0);
    EXPECT_EQ(Notify(RULER_NOTIFY_RANGE, 0, 1000, 9000), 0);
    EXPECT_EQ(Log(), (Strings{"Suspend(1)", "SetCurrentTime(1000)", "Suspend(0)"}));
    EXPECT_FALSE(loader.IsSuspended());
}

TEST_F(RulerNotify, OtherCodesAndAClosedVdbChangeNothing)
{
    EXPECT_EQ(Notify(RULER_NOTIFY_SCROLLING, 1000), 0);
    // Codes that are not known give -1, but with the vdb closed even 99 gives 0: that check comes
    // before the code is looked at.
    EXPECT_EQ(Notify(0, 1000), -1);
    EXPECT_EQ(Notify(8, 1000), -1);
    vdb.open = false;
    EXPECT_EQ(Notify(RULER_NOTIFY_POSITION, 1000), 0);
    EXPECT_EQ(Notify(99, 1000), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(RulerNotify, AnErrorTextFromAWorkerLandsInTheErrorsChannelAtThePlaybackTime)
{
    loader.time = T(42000);
    std::unique_ptr<QThread> worker(QThread::create([this] {
        std::string text = "mp3 frame damaged";
        frame->ReportAudioError(text);
        // The sender reuses its string at once, so the frame has to hold its own copy of the text
        // by the time the call returns.
        text = "overwritten by the sender";
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    // The worker has finished and still nothing is logged: the text reaches the channel only when
    // the main thread runs its events.
    EXPECT_TRUE(Log().empty());
    QApplication::processEvents();
    EXPECT_EQ(Log(), Strings{"Error(mp3 frame damaged@42000)"});
}

} // namespace
