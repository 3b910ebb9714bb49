#pragma once

#include "instrument_test_support.h"
#include "instruments/ui/digit_view.h"
#include "instruments/ui/instrument_windows.h"
#include "modules/nmea/nmea_event_types.h"
#include "shell/pane_test_support.h"

#include <deque>
#include <map>

// The real main frame over an open VDB with the instrument windows of the program's factories: one
// channel type per window key ("T_" and the key) offers that window only. The NMEA module's window
// rows are registered, the azipod rows by the test, and "AZIPOD_SIN" and "AZIPOD_COS" are real-valued
// event types, as the azipod module registers them; the sentence types are registered by name.
class InstrumentWindowTest : public PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        RegisterNmeaWindowKinds(root.viewClasses);
        root.viewClasses.RegisterViewClass(
            {0, "AZIPODFULL", "Azipod extended", false, VIEW_KIND_VALUE, false});
        root.viewClasses.RegisterViewClass({0, "AZIPOD", "Azipod angle", false, VIEW_KIND_VALUE, false});
        for (int row = 0; row < root.viewClasses.GetCount(); ++row) {
            if (root.viewClasses.GetKind(row) == VIEW_KIND_VALUE) {
                const std::string& key = m_typeNames.emplace_back(root.viewClasses.GetKey(row));
                const std::string& name = m_typeNames.emplace_back("T_" + key);
                RegisterChannelType(root.channelTypes, {name.c_str(), name.c_str(), {}, 0, {key.c_str()}});
            }
        }
        root.channelTypes.Finalise();
        for (const char* sentence : {"DBS", "DBK", "DBT", "DPT", "VBW", "GGA", "GLL", "GNS", "HDG", "HDT",
                                     "RSA", "HTC", "HTD", "MWV", "VTG"}) {
            types[sentence] = Register(sentence, VALUE_UND, 0);
        }
        types["AZIPOD_SIN"] = Register("AZIPOD_SIN", VALUE_DBL, 0);
        types["AZIPOD_COS"] = Register("AZIPOD_COS", VALUE_DBL, 0);
        RegisterInstrumentWindows(root.viewClasses);
    }

    int Register(const char* name, int valueKind, int unit)
    {
        CEventTypeRecord record;
        record.name = name;
        record.valueKind = valueKind;
        record.unit = unit;
        return root.eventTypes.Register(record, false);
    }

    // The window of the key on a new channel, with its caption as asked, laid out in its frame.
    template <class Window = CDigitView> Window* OpenWindow(const std::string& key, bool caption = false)
    {
        return ShowWindowOf<Window>(Make("T_" + key, "Channel " + key), key, caption);
    }
    // The window of the key on the channel, with its caption as asked, laid out in its frame.
    template <class Window = CDigitView>
    Window* ShowWindowOf(CChannel* channel, const std::string& key, bool caption = false)
    {
        channel->GetPageState().viewKind = Kind(key.c_str());
        channel->GetPageState().captionShown = caption;
        EXPECT_TRUE(channel->ShowWindow(true)) << key;
        auto* child = static_cast<CChildWnd*>(channel->GetFrame());
        auto* window = child ? dynamic_cast<Window*>(child->GetView()) : nullptr;
        EXPECT_NE(window, nullptr) << key;
        QApplication::processEvents();
        return window;
    }

    // A data event of the type with the value; a source element of the type when the test needs one.
    std::unique_ptr<CEvent> Value(int eventType, double value, int command = UPDATE)
    {
        auto event = std::make_unique<CEvent>("");
        event->address.eventType = eventType;
        event->source = Source(eventType);
        event->command = command;
        event->SetValueDouble(value);
        return event;
    }
    CESrc* Source(int eventType)
    {
        CSourceAddress address;
        address.mainSource = 1;
        address.eventType = eventType;
        return root.dispatcher.GetOrCreateEventSource(address);
    }

    // What the window shows after a paint (its grab).
    static std::string Painted(CDigitView& window)
    {
        window.grab();
        return Shown(window.GetDrawnCells());
    }
    // The cell drawn with the text, first in reading order; null when none.
    static const DrawnCell* CellWithText(const CDigitView& window, const std::string& text)
    {
        for (const DrawnCell& cell : window.GetDrawnCells()) {
            if (cell.text == text) {
                return &cell;
            }
        }
        return nullptr;
    }

    std::map<std::string, int> types;

private:
    std::deque<std::string> m_typeNames;
};
