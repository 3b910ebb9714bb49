#pragma once

#include "events/src_event.h"
#include "events/src_index.h"
#include "instrument_window_test.h"
#include "instruments/ui/field_windows.h"

#include <QMenu>
#include <cmath>

// The instrument windows' main frame with the field windows of the program's factories, the sources
// of the channels bound through the real channel list, and a channel type "T_SWITCH" that offers the
// switch window only. Sources are made under main source 1, one index element per source.
class FieldWindowTest : public InstrumentWindowTest
{
protected:
    void SetUp() override
    {
        vdb.dispatcher = &root.dispatcher;
        InstrumentWindowTest::SetUp();
        RegisterChannelType(root.channelTypes, {"T_SWITCH", "T_SWITCH", {}, 0, {"SWITCH"}});
        root.channelTypes.Finalise();
        RegisterFieldWindows(root.viewClasses);
    }

    // An event type whose sources are named `description`.
    int Type(const char* description, int valueKind, int decimals = 0)
    {
        CEventTypeRecord record;
        record.name = "FT_" + std::to_string(++m_lastType) + description;
        record.description = description;
        record.valueKind = valueKind;
        record.decimals = decimals;
        return root.eventTypes.Register(record, false);
    }
    // A new source of the type under a new index element.
    CESrc* NewSource(int eventType)
    {
        CSourceAddress address;
        address.mainSource = 1;
        address.index = ++m_lastIndex;
        address.eventType = eventType;
        return root.dispatcher.GetOrCreateEventSource(address);
    }
    std::vector<CESrc*> NewSources(int eventType, int count)
    {
        std::vector<CESrc*> sources;
        for (int i = 0; i < count; ++i) {
            sources.push_back(NewSource(eventType));
        }
        return sources;
    }

    // A channel of the key's type bound to the sources, in their order.
    CChannel* MakeChannel(const std::string& key, const std::vector<CESrc*>& sources)
    {
        SOURCES addresses;
        for (const CESrc* source : sources) {
            addresses.AddTail(source->GetAddress());
        }
        return list->CreateChannel("T_" + key, addresses, "Channel " + key, {}, {}, {}, nullptr, 0, -1);
    }
    // The window of the key on a channel bound to the sources.
    template <class Window> Window* OpenOn(const std::string& key, const std::vector<CESrc*>& sources)
    {
        return ShowWindowOf<Window>(MakeChannel(key, sources), key);
    }

    // A decoded event of the source: a byte for logic sources, else the double or the 32-bit value.
    std::unique_ptr<CEvent> ValueOf(CESrc* source, double value, int command = UPDATE)
    {
        auto event = std::make_unique<CEvent>("");
        event->address = source->GetAddress();
        event->source = source;
        event->command = command;
        switch (root.eventTypes.GetRecordIntB(source->GetEventType())) {
        case VALUE_LOG:
            event->SetValueUChar(std::uint8_t(value));
            break;
        case VALUE_INT: {
            const auto whole = std::int32_t(value);
            event->SetValueBytes(&whole, sizeof whole);
            break;
        }
        default:
            event->SetValueDouble(value);
        }
        return event;
    }

    // The frame's context menu over the window, and its item of the command.
    static std::unique_ptr<QMenu> ContextMenu(const CBaseWnd& window)
    {
        return window.GetFrame()->BuildContextMenu();
    }
    static QAction* Item(const QMenu& menu, int id)
    {
        for (QAction* action : menu.actions()) {
            if (GetCommandId(action) == id) {
                return action;
            }
        }
        return nullptr;
    }

    // What the window shows after a paint, line by line.
    static std::vector<std::string> PaintedLines(CDigitView& window)
    {
        std::vector<std::string> lines;
        std::string shown = Painted(window);
        for (std::size_t start = 0;;) {
            const std::size_t end = shown.find('|', start);
            lines.push_back(shown.substr(start, end - start));
            if (end == std::string::npos) {
                return lines;
            }
            start = end + 1;
        }
    }
    // The tool ids of the window, in the order they were added.
    static std::vector<int> ToolIds(const CDigitView& window)
    {
        std::vector<int> ids;
        for (const CToolTipCtrl::Tool& tool : window.GetToolTips().GetTools()) {
            ids.push_back(tool.id);
        }
        return ids;
    }
    // The cells that a partial drawing of the window's values draws.
    static std::vector<DrawnCell> PartialDrawing(CDigitView& window)
    {
        QImage image(window.size(), QImage::Format_RGB32);
        std::vector<DrawnCell> drawn;
        CDC dc(image);
        dc.SetRecord(&drawn);
        window.DrawValues(dc, false);
        return drawn;
    }
    // The colour at a point of a picture drawn at the cell's place in the window's painting.
    static QColor PictureColour(CDigitView& window, const CIndicator& cell, QPoint inPicture)
    {
        return window.grab().toImage().pixelColor(cell.GetPosition() + inPicture);
    }

private:
    int m_lastIndex = 0;
    int m_lastType = 0;
};
