/*
 * Checks the two AIS text windows, one that adds a line per message and one that shows a table of
 * vessels, by passing events straight to OnEvent and comparing the exported line buffer. Both
 * usually get the same input, so that their differences show: the first obeys the user's filter,
 * while the second keeps a target list and formats its text from it. Records carry a second offset
 * that becomes the event time, and the ageing of targets depends on it. Redraw counters show which
 * commands redraw at once.
 */
#include "ais_window_test.h"

#include "core/page_view_data.h"
#include "dialogs/modal_script.h"
#include "modules/ais/ui/ais_text_view.h"
#include "modules/ais/ui/ais_text_view2.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using Texts = std::vector<std::string>;

// Copies the window's buffered text, so the result holds lines that are scrolled out of view as
// well.
Texts Lines(const CTextView& window)
{
    Texts lines;
    window.GetLineBuffer().ExportLines(lines);
    return lines;
}

class AisTextViews : public AisWindowTest
{
};

TEST_F(AisTextViews, OneLinePerMessageWithTheSourceOnlyWhenTheChannelHasMany)
{
    const AIS_MESSAGE_DATA report = Report(219000001, 59.5, 10.25, 12.3, 45.6, 1);
    const std::string description = report.FormatText(2);
    // Pins the start of the formatted text, so the expected lines below cannot match merely
    // because both sides are empty or garbled.
    ASSERT_EQ(description.substr(0, 32), "msg=1 rpt=0 MMSI=219000001 NavSt");

    auto* one = Show<CAisTextView>("AIS", {219000001});
    auto* two = Show<CAisTextView>("AIS", {219000001, 219000002});
    ASSERT_TRUE(one && two);
    for (CAisTextView* window : {one, two}) {
        // Both windows get the same record, so the bracketed source in the second result can only
        // come from its channel having two sources.
        window->OnEvent(Message(report).get());
    }
    EXPECT_EQ(Lines(*one), Texts{"<12:00:01.000> " + description});
    EXPECT_EQ(Lines(*two), Texts{"<12:00:01.000> [2,1] " + description});
}

TEST_F(AisTextViews, EventsThatAreNoWholeAisMessageChangeNeitherWindow)
{
    auto* text = Show<CAisTextView>("AIS", {219000001});
    auto* table = Show<CAisTextView2>("AIST", {219000001});
    ASSERT_TRUE(text && table);
    const AIS_MESSAGE_DATA report = Report(219000001, 59.5, 10.25);
    // Each case spoils one property of an otherwise acceptable event, so a failure points at a
    // single condition.
    const struct
    {
        const char* what;
        std::function<void(CEvent&)> change;
    } cases[] = {
        {"a value type of the module",
         [&](CEvent& e) { e.address.eventType = root.eventTypes.FindByName("AIVDX_SOG"); }},
        {"a type before the messages",
         [&](CEvent& e) { e.address.eventType = root.eventTypes.FindByName("AIVDX_01") - 1; }},
        {"no type", [](CEvent& e) { e.address.eventType = 0; }},
        {"an extra value", [](CEvent& e) { e.SetExtra(1); }},
        {"no value", [](CEvent& e) { e.FreeValue(); }},
        {"a value short of a record", [&](CEvent& e) { e.SetValueBytes(&report, sizeof report - 1); }},
    };
    for (const auto& c : cases) {
        // A new event is built for each case because the change alters it in place.
        std::unique_ptr<CEvent> event = Message(report);
        c.change(*event);
        text->OnEvent(event.get());
        table->OnEvent(event.get());
        EXPECT_TRUE(Lines(*text).empty()) << c.what;
        EXPECT_TRUE(Lines(*table).empty()) << c.what;
        EXPECT_EQ(table->GetTargets().GetCount(), 0u) << c.what;
    }
    // The last of the AIS message types still counts.
    AisBaseStationReport station;
    station.mmsi = 2190001;
    std::unique_ptr<CEvent> event = Message(AisRecord(station.Bits(), 'M', At(2)));
    // Only the event type is replaced; the record is still a base station report. The line
    // therefore appears because the type lies within the accepted range, whose upper end is
    // included.
    event->address.eventType = root.eventTypes.FindByName("AIVDX_22");
    text->OnEvent(event.get());
    EXPECT_EQ(Lines(*text).size(), 1u);
}

TEST_F(AisTextViews, TheFilterLeavesOutTheTypesAndShipsTheUserIgnores)
{
    // The station shares its MMSI with the first ship, which is not ignored, so it can only be
    // dropped by its message type.
    const AIS_MESSAGE_DATA station = AisRecord(AisBaseStationReport{0, 219000001}.Bits(), 'M', At(3));
    // The channel is made from these three records, and the filter dialog below lists the
    // station's type and the second ship among its choices.
    auto* text =
        Show<CAisTextView>("AIS", MakeChannel({Report(219000001, 1, 1), station, Report(219000002, 1, 1)}));
    auto* table = Show<CAisTextView2>("AIST", {219000001});
    ASSERT_TRUE(text && table);
    const auto textMenu = ContextMenu(*text);
    ASSERT_NE(Item(*textMenu, CTextView::kSetupFilter), nullptr);
    EXPECT_TRUE(Item(*textMenu, CTextView::kSetupFilter)->isEnabled());
    EXPECT_FALSE(Item(*ContextMenu(*table), CTextView::kSetupFilter)->isEnabled());

    {
        CModalScript script;
        // The step has to be registered before the command, because the dialog is modal and
        // OnCommand does not return until the step has closed it.
        script.Then("354", [](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Filter Messages");
            auto deselect = [&](const char* list, const char* text) {
                auto* widget = dialog.findChild<QListWidget*>(list);
                EXPECT_TRUE(widget->isEnabled()) << list;
                const auto found = widget->findItems(text, Qt::MatchContains);
                // The search is by part of the text, so exactly one hit is required to be sure the
                // right entry is deselected.
                ASSERT_EQ(found.size(), 1) << text;
                found.front()->setSelected(false);
            };
            deselect("1382", "4 Base station report");
            deselect("1383", "219000002");
            dialog.findChild<QPushButton*>("1")->click();
        });
        text->GetFrame()->OnCommand(CTextView::kSetupFilter);
    }
    const CValueFilter& filter = text->GetFilter();
    // Deselected entries become keys with the value 1: the ship by its MMSI, the message type by
    // its event type id.
    EXPECT_EQ(filter.ignoredIndexes, (std::map<std::int32_t, std::uint8_t>{{219000002, 1}}));
    EXPECT_EQ(filter.ignoredEventTypes,
              (std::map<std::int32_t, std::uint8_t>{{root.eventTypes.FindByName("AIVDX_04"), 1}}));

    for (const AIS_MESSAGE_DATA& record :
         {Report(219000001, 1, 1, 0, 0, 1), Report(219000002, 1, 1, 0, 0, 2), station}) {
        text->OnEvent(Message(record).get());
        table->OnEvent(Message(record).get());
    }
    // Of the three records only the first gets through: the second is dropped for its ship and the
    // station for its type.
    ASSERT_EQ(Lines(*text).size(), 1u);
    EXPECT_NE(Lines(*text)[0].find("msg=1 rpt=0 MMSI=219000001 "), std::string::npos);
    // The table window filters nothing.
    EXPECT_EQ(table->GetTargets().GetCount(), 2u);
}

TEST_F(AisTextViews, ResetAndJumpEmptyTheWindowsAndTheTable)
{
    auto* text = Show<CAisTextView>("AIS", {219000001});
    auto* table = Show<CAisTextView2>("AIST", {219000001});
    ASSERT_TRUE(text && table);
    for (const int code : {RESET, JUMP}) {
        for (CTextView* window : std::initializer_list<CTextView*>{text, table}) {
            window->OnEvent(Message(Report(219000001, 1, 1, 0, 0, 1)).get());
            window->OnEvent(Message(Report(219000002, 1, 1, 0, 0, 2)).get());
            EXPECT_FALSE(Lines(*window).empty());
            // The count is read after the messages, so the increase checked below belongs to the
            // command alone.
            const int painted = window->GetImmediateRedraws();
            window->OnEvent(Command(code).get());
            EXPECT_TRUE(Lines(*window).empty()) << code;
            EXPECT_EQ(window->GetVScrollInfo().maximum, 0) << code;
            EXPECT_GT(window->GetImmediateRedraws(), painted) << code;
        }
        EXPECT_EQ(table->GetTargets().GetCount(), 0u) << code;
    }
}

TEST_F(AisTextViews, TheTableWindowRebuildsItsWholeTextOnEveryMessage)
{
    CChannel* channel = MakeVesselChannel({219000001});
    auto* table = Show<CAisTextView2>("AIST", channel);
    ASSERT_NE(table, nullptr);
    // Showing the window has set the font in the channel's page state; the table's columns need a
    // fixed pitch to line up.
    EXPECT_EQ(channel->GetPageState().settings.text.fontFaceIndex, 2);
    EXPECT_TRUE(QFontInfo(table->GetFont()).fixedPitch());

    table->OnEvent(Command(START_PLAY).get());
    EXPECT_FALSE(table->IsScrollBarShown());
    // The name is set before the event is delivered, so that the row can already show it.
    std::unique_ptr<CEvent> named = Message(Report(219000001, 59.5, 10.25, 12.3, 45.6, 1));
    named->source->GetParent()->SetName("NORDIC STAR");
    table->OnEvent(named.get());
    table->OnEvent(Message(Report(kOwnMmsi, 59.5, 10.2, 10, 90, 2)).get());
    const int painted = table->GetImmediateRedraws();
    table->OnEvent(Message(Report(219000003, 59.6, 10.3, 0, 0, 3), UPDATE_NON_SHOW).get());
    EXPECT_EQ(table->GetImmediateRedraws(), painted) << "a target that comes silently waits for the SHOW";
    table->OnEvent(Command(SHOW).get());
    // Exactly one redraw is expected for the SHOW, which also brings the silently stored target
    // into the text.
    EXPECT_EQ(table->GetImmediateRedraws(), painted + 1);

    const Texts lines = Lines(*table);
    EXPECT_EQ(lines, table->GetTargets().FormatTableLines());
    // Three vessels give seven lines: the count, the header, three rows and two more. The own
    // vessel comes first although its report arrived second. With one vessel left, the same layout
    // gives 7 - 2 = 5 lines, as checked after the POS command.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], FormatAisTableHeader(5));
    EXPECT_EQ(lines[2].substr(0, 11), " 257000001 ");
    EXPECT_EQ(lines[3].substr(0, 13), " NORDIC STAR ");
    EXPECT_EQ(lines[4].substr(0, 11), " 219000003 ");

    // A report a minute and three seconds after the first leaves only its own vessel: the others
    // were last heard 62 and 61 seconds before it.
    table->OnEvent(Message(Report(219000001, 59.5, 10.25, 0, 0, 64)).get());
    EXPECT_EQ(Lines(*table)[0], "1");
    // The name given with the first event still shows, although the row now comes from a later
    // report.
    EXPECT_EQ(Lines(*table)[2].substr(0, 13), " NORDIC STAR ");

    table->OnEvent(Command(POS).get());
    EXPECT_EQ(Lines(*table).size(), 5u);
    // Stopping brings back the scroll bar that START_PLAY hid, and starting again empties the
    // target list.
    table->OnEvent(Command(STOP_PLAY, 65).get());
    EXPECT_TRUE(table->IsScrollBarShown());
    table->OnEvent(Command(START_PLAY, 65).get());
    EXPECT_EQ(table->GetTargets().GetCount(), 0u);
}

} // namespace
