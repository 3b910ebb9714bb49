#include "channels/channel.h"
#include "channels/static_data.h"
#include "core/event_types.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "core/view_classes.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "instruments/ui/graph_view.h"
#include "root/zennorith.h"
#include "shell/colors.h"
#include "shell/frame/child_wnd.h"
#include "shell/window_factories.h"
#include "support/source_addresses.h"
#include "support/test_root.h"
#include "support/ui/played_recording.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path kSample =
    (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// The program's road for a graph: the sample recording imported through the real root and modules,
// opened, and played two minutes on an injected clock into a "GRAPH" window that the program's
// factories make, on the depth below the first transducer of the DPT sentences. The window then holds every
// recorded depth of those two minutes, as a reading of the same span finds them, and shows no data
// after the newest.
TEST(GraphRoad, TheSamplePlaysIntoAGraphOfTheDepth)
{
    PlayedRecording sample(kSample.string());
    ASSERT_TRUE(sample.IsOpen());
    TestRoot& root = sample.Root();
    RegisterWindowFactories(*root->GetViewClasses());
    const int depthType = root->GetEventTypes()->FindByName("DPT_D");
    SOURCES sources;
    for (const CSourceAddress& address :
         SourceAddresses(*root, [&](const CESrc& source) { return source.GetEventType() == depthType; })) {
        sources.AddTail(address);
    }
    ASSERT_EQ(sources.GetCount(), 2) << "two transducers";
    CChannel* channel =
        root->GetChannelsList()->CreateChannel("DPT", sources, "Depth", {}, {}, {}, nullptr, 0, -1);
    ASSERT_NE(channel, nullptr);
    channel->GetPageState().viewKind = root->GetViewClasses()->FindByKey("GRAPH");
    channel->GetPageState().settings.graph.hatchStale = false;
    ASSERT_TRUE(channel->ShowWindow(true));
    auto* view = dynamic_cast<CGraphView*>(static_cast<CChildWnd*>(channel->GetFrame())->GetView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCurrentField(), nullptr);
    const CTimeIndexTable& table = *root->GetTimeTable();
    const CTimeValue start = table.GetStartTime();
    view->IsInRange(start - CTimeValue::FromMilliseconds(std::int64_t(1)), table.GetEndTime(), start,
                    CTimeValue::FromMilliseconds(std::int64_t(60000)));

    sample.Play(1200);

    const CSampleRing<GRAPH_SAMPLE_FLOAT>& ring = view->GetTraceBuffer().FloatRing();
    ASSERT_GT(ring.GetCount(), 50) << "one every two seconds";
    EXPECT_EQ(double(ring.GetAt(0, true)->value), 6.002) << "the first recorded depth";
    const CTimeValue newest = SampleTime(*ring.GetAt(0, false));
    CStaticData recorded(view->GetCurrentField(), 2);
    ZNREventLoader reader(&*root, root->GetVdb());
    reader.Init();
    ASSERT_TRUE(reader.CollectGraphData(start, newest, {&recorded}));
    ASSERT_EQ(recorded.GetCount(), ring.GetCount());
    for (int i = 0; i < ring.GetCount(); ++i) {
        EXPECT_EQ(SampleTime(*ring.GetAt(i, true)), recorded.GetTime(i)) << i;
        EXPECT_EQ(double(ring.GetAt(i, true)->value), recorded.GetValue(i)) << i;
    }

    const QImage picture = view->grab().toImage();
    const CGraphTimeAxis& time = view->GetTimeAxis();
    const int y = (view->GetValueAxis().m_plotTopY + view->GetValueAxis().m_plotBottomY) / 2 + 1;
    const QColor stale = ToQColor(channel->GetPageState().settings.graph.stale);
    EXPECT_EQ(picture.pixelColor(time.TimeToX(newest + CTimeValue::FromMilliseconds(std::int64_t(20000))), y),
              stale)
        << "no data after the newest sample";
    EXPECT_NE(picture.pixelColor(time.TimeToX(newest - CTimeValue::FromMilliseconds(std::int64_t(20000))), y),
              stale);
}

} // namespace
