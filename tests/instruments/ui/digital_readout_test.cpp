/*
 * Single readouts are fed with numbers and events, and the text they draw is compared. Each event
 * is tied to a source whose type decides how the value bytes are read; the readout then accepts or
 * refuses it through its return value. A refusal usually leaves the shown text alone, but a reset
 * or a marked event blanks it and is still reported as false. Numeric readouts have a fixed
 * pattern of digits, while text readouts reserve the width of a sample text and may draw past it.
 */
#include "events/src_event.h"
#include "instrument_test_support.h"
#include "instruments/ui/indicators_digital.h"

namespace {

// Readouts fed from events of sources of a real, an integer, a text, a date-time and an undefined
// type; type 1 is the recorder's own text type, as in the program.
class DigitalReadout : public testing::Test
{
protected:
    DigitalReadout()
    {
        // FILEID has to stay first in the list, because a test below addresses the recorder's text
        // type by its number 1.
        for (const auto& [name, kind] :
             {std::pair("FILEID", VALUE_STR), std::pair("REAL", VALUE_DBL), std::pair("WHOLE", VALUE_INT),
              std::pair("WORDS", VALUE_STR), std::pair("WHEN", VALUE_TIM), std::pair("NONE", VALUE_UND)}) {
            CEventTypeRecord record;
            record.name = name;
            record.valueKind = kind;
            record.decimals = -1;
            types[name] = world.root.eventTypes.Register(record, false);
        }
    }

    CESrc* Source(const char* type)
    {
        CSourceAddress address;
        address.mainSource = 1;
        address.eventType = types.at(type);
        // The same address gives back the same source, so a format set on it also holds for events
        // made afterwards.
        return world.root.dispatcher.GetOrCreateEventSource(address);
    }
    std::unique_ptr<CEvent> Event(const char* type, int command = UPDATE)
    {
        auto event = std::make_unique<CEvent>("");
        event->source = Source(type);
        event->address = event->source->GetAddress();
        event->command = command;
        return event;
    }
    std::unique_ptr<CEvent> Real(double value, int command = UPDATE)
    {
        auto event = Event("REAL", command);
        event->SetValueDouble(value);
        return event;
    }

    TypesRoot world;
    std::map<std::string, int> types;
    ReadoutDrawing drawing;
};

TEST_F(DigitalReadout, NumbersFillTheirDigitsOrShowAsterisks)
{
    struct Case
    {
        int integer;
        int fraction;
        bool hasSign;
        double value;
        const char* shown;
    };
    // Overflow is judged after rounding: with one decimal 999.94 shows 999.9, but 999.97 would
    // become 1000.0 and turns into asterisks. The sign has a place of its own, which also gets an
    // asterisk, so 10.0 in one digit gives two of them before the point. Without that place the
    // minus is dropped, and with it -0.04 keeps its minus even when rounded to zero.
    for (const Case& c : {Case{1, 6, true, -0.5, "-0.500000"}, Case{1, 6, true, 10.0, "**.******"},
                          Case{2, 2, false, -3.14159, "03.14"}, Case{3, 1, false, 12.34, "012.3"},
                          Case{3, 1, false, 999.94, "999.9"}, Case{3, 1, false, 999.97, "***.*"},
                          Case{3, 1, true, -0.04, "-000.0"}, Case{3, 0, false, 42.0, "042"},
                          Case{3, 4, true, 1e300, "****.****"}}) {
        CIndicatorsDigital readout(c.integer, c.fraction, c.hasSign, nullptr, nullptr, false);
        // Before any value the same places hold underscores, for 1 and 6 digits with a sign
        // "__.______".
        EXPECT_EQ(drawing.Draw(readout),
                  std::string(c.hasSign ? "_" : "") + std::string(std::size_t(c.integer), '_') +
                      (c.fraction > 0 ? "." : "") + std::string(std::size_t(c.fraction), '_'));
        readout.SetValue(c.value);
        EXPECT_EQ(drawing.Draw(readout), c.shown) << c.value;
    }
}

TEST_F(DigitalReadout, EventsOfEachValueKind)
{
    CIndicatorsDigital numeric(3, 1, false, "Level", " m", false);
    EXPECT_TRUE(numeric.UpdateFromEvent(Real(12.34).get()));
    EXPECT_EQ(drawing.Draw(numeric), "Level012.3 m");
    auto whole = Event("WHOLE", UPDATE_NON_SHOW);
    // Four little-endian bytes of a 32-bit 7; the length is passed because the bytes contain
    // zeros.
    whole->SetValueBytes("\x07\x00\x00\x00", 4);
    EXPECT_TRUE(numeric.UpdateFromEvent(whole.get()));
    EXPECT_EQ(drawing.Draw(numeric), "Level007.0 m");
    auto words = Event("WORDS");
    words->SetValueString("text");
    // Texts and times are accepted by a numeric readout, yet its digits stay at 007.0.
    EXPECT_TRUE(numeric.UpdateFromEvent(words.get()));
    auto when = Event("WHEN");
    when->SetValueTime(CTimeValue(2024, 1, 2, 3, 4, 5, 0));
    EXPECT_TRUE(numeric.UpdateFromEvent(when.get()));
    EXPECT_EQ(drawing.Draw(numeric), "Level007.0 m");
    auto none = Event("NONE");
    none->SetValueDouble(1.0);
    EXPECT_FALSE(numeric.UpdateFromEvent(none.get()));

    // Refused without changing anything: no value, other commands, no source, a value too short.
    EXPECT_FALSE(numeric.UpdateFromEvent(Event("REAL").get()));
    EXPECT_FALSE(numeric.UpdateFromEvent(Real(1.0, SHOW).get()));
    auto sourceless = Real(1.0);
    sourceless->source = nullptr;
    EXPECT_FALSE(numeric.UpdateFromEvent(sourceless.get()));
    auto shortValue = Event("REAL");
    // A real needs eight bytes, so four are refused and not read as part of a number.
    shortValue->SetValueBytes("\x01\x02\x03\x04", 4);
    EXPECT_FALSE(numeric.UpdateFromEvent(shortValue.get()));
    EXPECT_EQ(drawing.Draw(numeric), "Level007.0 m");

    // RESET and the extra marker blank the digits; label, point and unit stay.
    EXPECT_FALSE(numeric.UpdateFromEvent(CommandEvent(RESET).get()));
    EXPECT_EQ(drawing.Draw(numeric), "Level___._ m");
    // Puts digits back after the reset, so that the blanking by the marked event can be seen.
    numeric.UpdateFromEvent(Real(1.0).get());
    auto marked = Real(2.0);
    marked->SetExtra(1);
    EXPECT_FALSE(numeric.UpdateFromEvent(marked.get()));
    EXPECT_EQ(drawing.Draw(numeric), "Level___._ m");
}

TEST_F(DigitalReadout, WithoutIntegerDigitsOnlyTheLabelShows)
{
    CIndicatorsDigital readout(0, 2, false, "Label", " u", false);
    EXPECT_EQ(drawing.Draw(readout), "Label");
    // The event is accepted although nothing of it shows: without integer digits the fraction and
    // the unit are left out too.
    EXPECT_TRUE(readout.UpdateFromEvent(Real(0.25).get()));
    EXPECT_EQ(drawing.Draw(readout), "Label");
}

TEST_F(DigitalReadout, ATextReadoutDrawsBeyondItsMeasuredWidth)
{
    // The text "abc" is the sample that sets the width; the label is joined to the text by a colon
    // and two spaces.
    CIndicatorsDigital readout("Name", "abc", false);
    const QSize laidOut = drawing.Layout(readout);
    auto words = Event("WORDS");
    words->SetValueString("abcdef");
    EXPECT_TRUE(readout.UpdateFromEvent(words.get()));
    EXPECT_EQ(drawing.Draw(readout, false), "Name:  abcdef");
    // A new layout still measures the sample, so a long value does not shift what lies beside the
    // readout.
    EXPECT_EQ(drawing.Layout(readout), laidOut);

    // Events of type 1 carry a text of their own.
    auto own = std::make_unique<CEvent>("");
    own->address.eventType = 1;
    own->SetValueString("xyz");
    // Accepted with no source set, unlike the sourceless real above that a numeric readout
    // refused.
    EXPECT_TRUE(readout.UpdateFromEvent(own.get()));
    EXPECT_EQ(drawing.Draw(readout, false), "Name:  xyz");
    CIndicatorsDigital numeric(2, 0, false, nullptr, nullptr, false);
    // The type 1 text is refused here, whereas a text from a source was accepted without effect.
    EXPECT_FALSE(numeric.UpdateFromEvent(own.get()));

    CIndicatorsDigital empty(nullptr, nullptr, false);
    drawing.Layout(empty);
    // With neither label nor sample text the readout takes no room at all.
    EXPECT_EQ(empty.GetRect(), QRect());
}

// The source's display format shapes the text, a format that does not fit a real is not used, and
// the source's name is never taken for one.
TEST_F(DigitalReadout, TextOfAValueFollowsTheSourcesFormat)
{
    CIndicatorsDigital readout("Value", "0000000000", false);
    CESrc* source = Source("REAL");
    // "%.1f" comes first, so the later rounds also show that its result is not kept: each falls
    // back to six decimals, 3.141590.
    for (const auto& [format, shown] :
         {std::pair("%.1f", "Value:  3.1"), std::pair("%d", "Value:  3.141590"),
          std::pair("Rudder angle", "Value:  3.141590"), std::pair("", "Value:  3.141590")}) {
        source->SetFormat(format);
        EXPECT_TRUE(readout.UpdateFromEvent(Real(3.14159).get()));
        EXPECT_EQ(drawing.Draw(readout), shown) << format;
    }
}

} // namespace
