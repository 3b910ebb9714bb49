#pragma once

#include "channels/ch_static.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/sources.h"
#include "events/event.h"
#include "events/src_event.h"
#include "instruments/ui/graph_view.h"
#include "instruments/ui/graph_windows.h"
#include "instruments/ui/multy_graph_view.h"
#include "shell/colors.h"
#include "shell/pane_test_support.h"
#include "shell/ruler/ruler.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// The real main frame over an open VDB with the program's graph windows: "VIEWS" channels show
// "GRAPH" windows, "STATIC" channels (the static-graph channel) "MULTY_G" windows. Event types: DEPTH
// (Float, metres), COUNT (Integer), ALARM (Logic), NAME (String); sources are made under main source
// 1 with the sub source given.
class GraphWindowTest : public PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        // A channel list that binds the sources of the root's dispatcher.
        vdb.dispatcher = &root.dispatcher;
        list = std::make_unique<CChannelsList>(&root, &vdb);
        vdb.channels = list.get();
        RegisterGraphWindows(root.viewClasses);
        RegisterChannelType(root.channelTypes,
                            {"STATIC", "Graph window", {}, 5, {"MULTY_G"}, 1, 0, CChStatic::Create});
        root.channelTypes.Finalise();
        depth = Register("DEPTH", VALUE_DBL, UNIT_METER);
        count = Register("COUNT", VALUE_INT, 0);
        alarm = Register("ALARM", VALUE_LOG, 0);
        name = Register("NAME", VALUE_STR, 0);
    }

    int Register(const char* typeName, int valueKind, int unit)
    {
        CEventTypeRecord record;
        record.name = typeName;
        record.valueKind = valueKind;
        record.unit = unit;
        return root.eventTypes.Register(record, false);
    }

    CESrc* Source(int eventType, int sub = 0)
    {
        CSourceAddress address;
        address.mainSource = 1;
        address.subSource = sub;
        address.eventType = eventType;
        return root.dispatcher.GetOrCreateEventSource(address);
    }

    CChannel* MakeChannel(const std::string& type, const std::vector<CESrc*>& sources,
                          const std::string& channelName)
    {
        SOURCES addresses;
        for (const CESrc* source : sources) {
            addresses.AddTail(source->GetAddress());
        }
        return list->CreateChannel(type, addresses, channelName, {}, {}, {}, nullptr, 0, -1);
    }

    // 18:00:00 of a day, and a time so many milliseconds after it.
    static CTimeValue At(std::int64_t ms) { return CTimeValue(2024, 5, 6, 18, 0, 0, 0) + Ms(ms); }
    static CTimeValue Ms(std::int64_t ms) { return CTimeValue::FromMilliseconds(ms); }

    // A data event of the source at the time, its value stored by the source's value kind.
    std::unique_ptr<CEvent> Value(CESrc* source, double value, std::int64_t ms, int command = UPDATE)
    {
        auto event = std::make_unique<CEvent>("");
        event->address = source->GetAddress();
        event->source = source;
        event->command = command;
        event->time = At(ms);
        switch (root.eventTypes.GetRecordIntB(source->GetEventType())) {
        case VALUE_INT: {
            const auto n = std::int32_t(value);
            event->SetValueBytes(&n, sizeof n);
            break;
        }
        case VALUE_LOG:
            event->SetValueUChar(std::uint8_t(value));
            break;
        default:
            event->SetValueDouble(value);
            break;
        }
        return event;
    }
    static std::unique_ptr<CEvent> Command(int command, std::int64_t ms)
    {
        return std::unique_ptr<CEvent>(CEvent::CEventCommand(At(ms), command));
    }

    static CChildWnd* FrameOf(const CChannel* channel)
    {
        return static_cast<CChildWnd*>(channel->GetFrame());
    }
    static QColor Pixel(QWidget& window, int x, int y)
    {
        return QColor(static_cast<CBaseWnd&>(window).GetBackingImage().pixel(x, y));
    }

    int depth = 0;
    int count = 0;
    int alarm = 0;
    int name = 0;
};

// A static-graph channel over the sources, each with its samples, and its multi-layer window ranged
// over them, the time axis over 100 s from At(0) with grid lines every 20 s. Without a recording the
// channel's load makes the series and finds nothing; the samples are appended to them, and the
// sources observe their values as an import scan does.
class StaticGraphWindowTest : public GraphWindowTest
{
protected:
    struct Line
    {
        CESrc* source;
        std::vector<std::pair<std::int64_t, double>> samples;
    };

    CMultyGraphView* OpenStatic(const std::vector<Line>& lines)
    {
        std::vector<CESrc*> sources;
        for (const Line& line : lines) {
            sources.push_back(line.source);
        }
        graph = dynamic_cast<CChStatic*>(MakeChannel("STATIC", sources, "Graph"));
        EXPECT_NE(graph, nullptr);
        if (!graph) {
            return nullptr;
        }
        EXPECT_FALSE(graph->LoadRange(At(0), At(100000)));
        EXPECT_EQ(graph->GetSeries().size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (const auto& [ms, value] : lines[i].samples) {
                graph->GetSeries()[i]->Append(At(ms), *Value(lines[i].source, value, ms));
                lines[i].source->UpdateBounds(value);
            }
        }
        EXPECT_TRUE(graph->OpenWindow(Kind("MULTY_G")));
        auto* view = dynamic_cast<CMultyGraphView*>(FrameOf(graph)->GetView());
        EXPECT_NE(view, nullptr);
        if (view) {
            view->IsInRange(At(-1), At(100000), At(0), Ms(20000));
            EXPECT_TRUE(view->AutoRangeAll());
            view->grab();
        }
        return view;
    }

    CChStatic* graph = nullptr;
};
