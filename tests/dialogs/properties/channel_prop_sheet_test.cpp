/*
 * Checks the channel property pages, first each alone and then inside the property sheet. A page
 * test fills the page's fields, shows it, edits controls found by their numeric ids, and reads
 * back what the page stored or which message box it raised. A sheet test first queues a handler in
 * a modal script under the dialog's number and then makes the call that opens the dialog; the
 * handler runs while that call is still waiting. Afterwards the test looks at the call's result
 * and at the channel's name, settings or sources, so it sees both what was written and what was
 * held back.
 */
#include "channels/ch_static.h"
#include "channels/channel.h"
#include "core/event_types.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/channel_properties.h"
#include "dialogs/properties/dlg_buff_size.h"
#include "dialogs/properties/dlg_channel_prop.h"
#include "dialogs/properties/prop_graph_view.h"
#include "dialogs/properties/prop_multy_graph_view.h"
#include "dialogs/properties/prop_picture_view.h"
#include "dialogs/properties/prop_string_view_ex.h"
#include "dialogs/properties/prop_switch_view.h"
#include "dialogs/properties/prop_text_view.h"
#include "events/src_event.h"
#include "platform/message_box.h"
#include "shell/control_test_support.h"
#include "shell/controls/color_picker.h"
#include "shell/controls/color_popup.h"
#include "shell/controls/ext_list_ctrl.h"
#include "support/channel_world.h"
#include "support/expect_message_boxes.h"
#include "support/playback_world.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A page alone, with valid fields, shown so that it has filled its controls.
struct RangeCase
{
    // Only a label for the failure trace; several rows share one, so the typed text is added to
    // it.
    const char* page;
    // Builds a fresh page for each row, so a refused text never carries over into the next one.
    std::function<std::unique_ptr<CPropViewPage>()> make;
    // The id of the edit control that gets the text.
    int field;
    const char* text;
    bool accepted;
    // The two bounds are looked for as parts of the warning's text. Accepted rows raise no
    // warning, so there they are not read and may be empty.
    const char* lowest;
    const char* highest;
};

// A buffer of 200 lies within 5 to 1000000, so a row that edits only the font size gets no warning
// about the buffer.
std::unique_ptr<CPropViewPage> TextPage()
{
    auto page = std::make_unique<CPropTextView>();
    page->m_values.bufferSize = 200;
    return page;
}

// The preset 30 lies within the 5 to 100 that the rows try.
std::unique_ptr<CPropViewPage> StringPage()
{
    auto page = std::make_unique<CPropStringViewEx>();
    page->m_maxStringSize = 30;
    return page;
}

// The low end is preset to -200000, below the smallest high end accepted, so that typing -100000
// as Y high still leaves low below high. The high end of 100 is the limit the Y low rows run into:
// 99.5 passes, 100 does not.
std::unique_ptr<CPropViewPage> GraphPage()
{
    auto page = std::make_unique<CPropGraphView>();
    page->m_values.lineWidth = 1;
    page->m_values.low = -200000;
    page->m_values.high = 100;
    return page;
}

// Only the trace width matters here; no channel is set, so the page has no source to select.
std::unique_ptr<CPropViewPage> MultiGraphPage()
{
    auto page = std::make_unique<CPropMultyGraphView>();
    page->m_lineWidth = 1;
    return page;
}

// Both sides are preset to 64, inside 32 to 4096, so that editing one is not refused because of
// the other.
std::unique_ptr<CPropViewPage> PicturePage()
{
    auto page = std::make_unique<CPropPictureView>();
    page->m_width = 64;
    page->m_height = 64;
    return page;
}

// Types one text into one field of a fresh page and commits it. A good text must pass silently; a
// bad one must give a single warning that names the bounds and must put the focus back on the
// field.
TEST(ChannelPropPages, EveryRangeAtAndBeyondItsBounds)
{
    // Integer fields are tried on each bound and one step beyond it. Y high also gets -100000.5,
    // which would pass if the fraction were cut off before the comparison. Y low has no fixed
    // lower bound, -1e9 passes; its upper limit is the page's Y high, so 1e9 is refused with a
    // range "from 1000000000 to 100".
    const RangeCase cases[] = {
        // The buffer's bounds are those of the window's "Buffer size..." dialog.
        {"text buffer", TextPage, 1057, "5", true, "5", "1000000"},
        {"text buffer", TextPage, 1057, "1000000", true, "5", "1000000"},
        {"text buffer", TextPage, 1057, "4", false, "5", "1000000"},
        {"text buffer", TextPage, 1057, "1000001", false, "5", "1000000"},
        {"text buffer", TextPage, 1057, "ten", false, "5", "1000000"},
        {"font size", TextPage, 1068, "1", true, "1", "9"},
        {"font size", TextPage, 1068, "9", true, "1", "9"},
        {"font size", TextPage, 1068, "0", false, "1", "9"},
        {"font size", TextPage, 1068, "10", false, "1", "9"},
        {"string size", StringPage, 1267, "5", true, "5", "100"},
        {"string size", StringPage, 1267, "100", true, "5", "100"},
        {"string size", StringPage, 1267, "4", false, "5", "100"},
        {"string size", StringPage, 1267, "101", false, "5", "100"},
        {"graph buffer", GraphPage, 1057, "5", true, "5", "1000000"},
        {"graph buffer", GraphPage, 1057, "1000000", true, "5", "1000000"},
        {"graph buffer", GraphPage, 1057, "4", false, "5", "1000000"},
        {"graph buffer", GraphPage, 1057, "1000001", false, "5", "1000000"},
        {"Y high", GraphPage, 1058, "100000", true, "-100000", "100000"},
        {"Y high", GraphPage, 1058, "-100000", true, "-100000", "100000"},
        {"Y high", GraphPage, 1058, "100001", false, "-100000", "100000"},
        {"Y high", GraphPage, 1058, "-100000.5", false, "-100000", "100000"},
        {"Y low", GraphPage, 1059, "-1e9", true, "", ""},
        {"Y low", GraphPage, 1059, "-2.5", true, "", ""},
        {"Y low", GraphPage, 1059, "low", false, "", ""},
        // the low end lies below the high one
        {"Y low", GraphPage, 1059, "99.5", true, "", ""},
        {"Y low", GraphPage, 1059, "100", false, "from 100", "to 100"},
        {"Y low", GraphPage, 1059, "1e9", false, "from 1000000000", "to 100"},
        {"line width", GraphPage, 1105, "1", true, "1", "10"},
        {"line width", GraphPage, 1105, "10", true, "1", "10"},
        {"line width", GraphPage, 1105, "0", false, "1", "10"},
        {"line width", GraphPage, 1105, "11", false, "1", "10"},
        {"trace width", MultiGraphPage, 1201, "1", true, "1", "5"},
        {"trace width", MultiGraphPage, 1201, "5", true, "1", "5"},
        {"trace width", MultiGraphPage, 1201, "0", false, "1", "5"},
        {"trace width", MultiGraphPage, 1201, "6", false, "1", "5"},
        {"picture width", PicturePage, 1060, "32", true, "32", "4096"},
        {"picture width", PicturePage, 1060, "4096", true, "32", "4096"},
        {"picture width", PicturePage, 1060, "31", false, "32", "4096"},
        {"picture height", PicturePage, 1061, "4097", false, "32", "4096"},
        {"picture height", PicturePage, 1061, "32", true, "32", "4096"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.text);
        // Made anew for each row, so the list of boxes starts empty and the counts below belong to
        // this row alone.
        FakeUserInterface ui;
        ExpectMessageBoxes expect;
        std::unique_ptr<CPropViewPage> page = c.make();
        // Showing comes before the edit: the page fills its controls from its fields then, and
        // would overwrite a text typed earlier.
        page->show();
        auto* edit = page->Item<QLineEdit>(c.field);
        ASSERT_NE(edit, nullptr);
        // The trace width is enabled while a source is selected.
        edit->setEnabled(true);
        edit->setText(c.text);
        // With true the call reads the controls into the page's fields; its result tells whether
        // the texts were accepted.
        EXPECT_EQ(page->UpdateData(true), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(ui.boxes.empty());
            continue;
        }
        // One bad field gives one box, not one per check it fails. The assertion also guards the
        // indexing below.
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
        EXPECT_NE(ui.boxes[0].text.find(c.lowest), std::string::npos) << ui.boxes[0].text;
        EXPECT_NE(ui.boxes[0].text.find(c.highest), std::string::npos) << ui.boxes[0].text;
        // The user can correct the text at once, without looking for the field.
        EXPECT_EQ(page->focusWidget(), edit);
    }
}

// A palette opened on one of the pair's buttons previews on both, and Escape restores both.
TEST(ChannelPropPages, PalettePreviewsOnBothButtonsAndEscapeRestoresThem)
{
    const COLORREF background = RGB(0, 0, 128);
    const COLORREF text = RGB(255, 255, 0);
    // 1062 opens the palette for the background, 1063 the one for the text; each pass works on a
    // page of its own.
    for (const int opened : {1062, 1063}) {
        CPropTextView page;
        page.m_values = {200, 3, background, text, 1};
        page.show();
        CColorPicker& back = page.BackgroundPicker();
        CColorPicker& fore = page.TextPicker();
        // Both buttons wear the whole pair: the face shows the background and the caption the text
        // colour. That is why a change to either colour has to reach both buttons.
        EXPECT_EQ(back.GetColor(), background);
        EXPECT_EQ(back.GetTextColor(), text);
        EXPECT_EQ(fore.GetColor(), background);
        EXPECT_EQ(fore.GetTextColor(), text);

        page.Item<CColorPicker>(opened)->click();
        // The palette is created by the click as a child of the button, so it can be looked up
        // only afterwards.
        auto* popup = page.Item<CColorPicker>(opened)->findChild<CColorPopup*>();
        ASSERT_NE(popup, nullptr);
        // Hovering without a pressed button is enough for a preview. Cell 16 is the one whose
        // colour the test expects to be red.
        SendMouse(*popup, QEvent::MouseMove, popup->Model().CellRect(16).center(), Qt::NoButton);
        const COLORREF red = RGB(255, 0, 0);
        // Only the half of the pair that the opened button stands for may change; the other half
        // keeps its colour.
        if (opened == 1062) {
            EXPECT_EQ(back.GetColor(), red);
            EXPECT_EQ(fore.GetColor(), red);
            EXPECT_EQ(fore.GetTextColor(), text);
        } else {
            EXPECT_EQ(fore.GetTextColor(), red);
            EXPECT_EQ(back.GetTextColor(), red);
            EXPECT_EQ(back.GetColor(), background);
        }
        SendKey(*popup, Qt::Key_Escape);
        // Carries out pending deleteLater calls now, as no event loop runs here to do it. A closed
        // palette still waiting for deletion could otherwise be found by the next search in place
        // of the new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const CColorPicker* picker : {&back, &fore}) {
            EXPECT_EQ(picker->GetColor(), background) << opened;
            EXPECT_EQ(picker->GetTextColor(), text) << opened;
        }
        // The page's own values are checked apart from the buttons, since a preview could have
        // leaked into them unseen.
        EXPECT_EQ(page.m_values.background, background);
        EXPECT_EQ(page.m_values.text, text);

        // A choice is taken into the page's pair.
        page.Item<CColorPicker>(opened)->click();
        // Looked up again because the first palette's pointer must not be used after the deletion
        // above.
        popup = page.Item<CColorPicker>(opened)->findChild<CColorPopup*>();
        ASSERT_NE(popup, nullptr);
        SendMouse(*popup, QEvent::MouseMove, popup->Model().CellRect(16).center(), Qt::NoButton);
        SendKey(*popup, Qt::Key_Return);
        // For 1062 the background becomes red and the text stays yellow; for 1063 the text becomes
        // red and the background stays dark blue.
        EXPECT_EQ(opened == 1062 ? page.m_values.background : page.m_values.text, red);
        EXPECT_EQ(opened == 1062 ? page.m_values.text : page.m_values.background,
                  opened == 1062 ? text : background);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The graph page's other pickers caption their colour in its complement.
TEST(ChannelPropPages, GraphPickersCaptionInTheComplement)
{
    CPropGraphView page;
    page.m_values.lineWidth = 1;
    page.m_values.background = RGB(10, 20, 30);
    page.m_values.text = RGB(200, 100, 0);
    page.m_values.grid = RGB(255, 0, 0);
    page.m_values.secondData = RGB(1, 2, 3);
    page.show();
    // These two pickers show the background and text pair on each other, so their captions are not
    // complements.
    EXPECT_EQ(page.Item<CColorPicker>(1062)->GetTextColor(), RGB(200, 100, 0));
    EXPECT_EQ(page.Item<CColorPicker>(1063)->GetColor(), RGB(10, 20, 30));
    // The complement is 255 minus each component: the grid's (255, 0, 0) gives (0, 255, 255), and
    // the second data colour (1, 2, 3) gives (254, 253, 252).
    EXPECT_EQ(page.Item<CColorPicker>(1066)->GetTextColor(), RGB(0, 255, 255));
    EXPECT_EQ(page.Item<CColorPicker>(1069)->GetTextColor(), RGB(254, 253, 252));
}

// A generic channel of the heading, with the program's channel properties behind its sheet.
class ChannelPropSheet : public testing::Test
{
protected:
    // Installs the root and the properties as the ones in use for the whole process before the
    // channel is made.
    void SetUp() override
    {
        SetZennorith(&world.root);
        SetChannelProperties(&properties);
        // Two sources of one type that differ in their second and third address numbers, so the
        // sheet's source list has rows to tell apart.
        channel = world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH"), world.Address(1, 1, 4, "HDG_TH")},
                             "Heading");
        ASSERT_NE(channel, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the global pointers never point at a
    // dead root or properties object.
    void TearDown() override
    {
        SetChannelProperties(nullptr);
        SetZennorith(nullptr);
    }

    // Declared first and so destroyed last, after the dialogs and properties that work on its
    // channel.
    ChannelWorld world;
    CAppDialogs dialogs;
    CChannelProperties properties;
    // Not deleted by the fixture.
    CChannel* channel = nullptr;
};

// Looks at the sheet as it opens, then edits the name and cancels, which must leave the channel as
// it was.
TEST_F(ChannelPropSheet, ShowsTheTypesPagesAndTheSources)
{
    CModalScript script;
    // The script has to be in place before the sheet opens, because the opening call does not
    // return until a handler has closed it.
    script.Then("187", [](QDialog& dialog) {
        auto& sheet = static_cast<CDlgChannelProp&>(dialog);
        QTabWidget* tabs = sheet.GetSheet();
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i) {
            titles << tabs->tabText(i);
        }
        EXPECT_EQ(titles, QStringList({"Text view", "Graph view", "Switch view", "Digit views"}));
        EXPECT_EQ(tabs->currentIndex(), 0); // no window: the first page
        EXPECT_EQ(sheet.Item<QLineEdit>(1044)->text(), "Heading");
        auto* sources = sheet.Item<CExtListCtrl>(1055);
        ASSERT_EQ(sources->topLevelItemCount(), 2);
        // Row 1 is the source at 1, 1, 4: the first column shows only the first two numbers, and
        // the type's name stands in column 4.
        EXPECT_EQ(sources->topLevelItem(1)->text(0), "1,1");
        EXPECT_EQ(sources->topLevelItem(1)->text(4), "HDG_TH");
        sheet.Item<QLineEdit>(1044)->setText("Typed");
        // The button puts the text of field 1048 into the name field, so "Typed" must be gone.
        sheet.Item<QPushButton>(1002)->click();
        EXPECT_EQ(sheet.Item<QLineEdit>(1044)->text(), sheet.Item<QLineEdit>(1048)->text());
        dialog.reject();
    });
    EXPECT_TRUE(dialogs.IsAvailable(CDlgChannelProp::kDialogId));
    EXPECT_EQ(dialogs.ChannelProperties(channel), IDCANCEL);
    // The name field was edited, yet the channel keeps its name: edits stay in the sheet until
    // they are applied.
    EXPECT_EQ(channel->GetName(), "Heading");
}

// What Apply wrote stays after Cancel, and the caller is told that something changed.
TEST_F(ChannelPropSheet, ApplyThenCancelReturnsTrue)
{
    // The channel reaches its dialogs through the global pointer, so this test has to install its
    // own and put the former one back afterwards.
    IDialogs* previous = GetDialogs();
    SetDialogs(&dialogs);
    CModalScript script;
    script.Then("187", [](QDialog& dialog) {
        auto& sheet = static_cast<CDlgChannelProp&>(dialog);
        sheet.Item<QLineEdit>(1044)->setText("Bow heading");
        auto* text = static_cast<CPropTextView*>(sheet.GetPage(ChannelPropPage::Text));
        text->Item<QLineEdit>(1068)->setText("5");
        // Apply writes the fields and leaves the sheet open; the Cancel after it only closes.
        sheet.Item<QPushButton>(3)->click();
        sheet.Item<QPushButton>(kIdCancel)->click();
    });
    EXPECT_TRUE(channel->EditProperties());
    SetDialogs(previous);
    EXPECT_EQ(channel->GetName(), "Bow heading");
    // The field counts from 1 and the setting from 0, so a typed 5 is stored as 4.
    EXPECT_EQ(channel->GetPageState().settings.text.fontHeightIndex, 4);
}

// One bad field on one page holds back the good edits as well, here the new name.
TEST_F(ChannelPropSheet, ARefusedFieldAppliesNothing)
{
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    // A copy, not a reference, so that it keeps the state from before the sheet was opened.
    const ViewSettings before = channel->GetPageState().settings;
    CModalScript script;
    script.Then("187", [](QDialog& dialog) {
        auto& sheet = static_cast<CDlgChannelProp&>(dialog);
        sheet.Item<QLineEdit>(1044)->setText("Renamed");
        auto* text = static_cast<CPropTextView*>(sheet.GetPage(ChannelPropPage::Text));
        text->Item<QLineEdit>(1057)->setText("4");
        // Leaves the text page first, so that its return to the front after the refusal can be
        // seen.
        sheet.GetSheet()->setCurrentIndex(1);
        sheet.Item<QPushButton>(kIdOk)->click();
        // A refused OK must not close the sheet, or the typed texts would be lost.
        EXPECT_TRUE(sheet.isVisible());
        // The refused field's page comes to the front.
        EXPECT_EQ(sheet.GetSheet()->currentWidget(), text);
        EXPECT_EQ(text->focusWidget(), text->GetDlgItem(1057));
        // The sheet is still open, so the handler must close it or the opening call would not
        // return.
        sheet.Item<QPushButton>(kIdCancel)->click();
    });
    EXPECT_EQ(dialogs.ChannelProperties(channel), IDCANCEL);
    EXPECT_EQ(ui.boxes.size(), 1u);
    // "Renamed" was a valid name, so only the refused buffer size can have kept it out.
    EXPECT_EQ(channel->GetName(), "Heading");
    EXPECT_EQ(channel->GetPageState().settings.text, before.text);
}

// A size the window's "Buffer size..." took passes its Properties untouched; one they refuse is
// named by its field, as the sheet holds several pages of fields.
TEST_F(ChannelPropSheet, TheBufferSizeTheWindowTookPassesAndARefusedOneIsNamed)
{
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    CDlgBuffSize sizeDialog("Strings buffer size");
    CModalScript script;
    // Answers the size dialog with 7, a value close to the lower bound of 5.
    script.Then("183", [](QDialog& dialog) {
        static_cast<CDlgBuffSize&>(dialog).Item<QLineEdit>(CDlgBuffSize::kSizeId)->setText("7");
        dialog.accept();
    });
    ASSERT_EQ(sizeDialog.DoModal(), kIdOk);
    // Puts the accepted size into the channel's text settings, where the sheet will pick it up.
    channel->GetPageState().settings.text.maxLines = sizeDialog.m_size;
    // The script is used again: each dialog needs a handler of its own, queued before it opens.
    script.Then("187", [](QDialog& dialog) {
        static_cast<CDlgChannelProp&>(dialog).Item<QPushButton>(kIdOk)->click();
    });
    // OK without an edit still checks the fields, so 7 has to pass the page's own range too.
    EXPECT_EQ(dialogs.ChannelProperties(channel), IDOK);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(channel->GetPageState().settings.text.maxLines, 7);

    script.Then("187", [](QDialog& dialog) {
        auto& sheet = static_cast<CDlgChannelProp&>(dialog);
        auto* text = static_cast<CPropTextView*>(sheet.GetPage(ChannelPropPage::Text));
        text->Item<QLineEdit>(1057)->setText("4");
        sheet.Item<QPushButton>(kIdOk)->click();
        EXPECT_TRUE(sheet.isVisible());
        sheet.Item<QPushButton>(kIdCancel)->click();
    });
    EXPECT_EQ(dialogs.ChannelProperties(channel), IDCANCEL);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The first line carries the field's name, the second the range.
    EXPECT_EQ(ui.boxes[0].text, "Buffer size:\nPlease enter an integer between 5 and 1000000.");
}

// An empty picture list means two things: under "All items" it leaves the sources alone, for a
// single source it is stored as -1.
TEST_F(ChannelPropSheet, AllItemsSetsAChosenPictureOnEverySwitchSource)
{
    CEventTypeRecord door;
    door.name = "DOOR";
    door.valueKind = 3;
    // Ties the new type to switch channels; it is registered and finalised before sources of that
    // type are created.
    door.channelType = world.root.channelTypes.FindType("SWITCH");
    world.root.eventTypes.Register(door, false);
    world.root.eventTypes.Finalise();
    CESrc* fore = world.root.dispatcher.GetOrCreateEventSource(world.Address(5, 0, 0, "DOOR"));
    CESrc* aft = world.root.dispatcher.GetOrCreateEventSource(world.Address(5, 1, 0, "DOOR"));
    // Both pointers are checked because the next lines write through them. The values stand for no
    // data, state one and state zero; the two sources differ only in the first, 3 against 5.
    ASSERT_TRUE(fore->GetSwitchSettings() && aft->GetSwitchSettings());
    *fore->GetSwitchSettings() = {3, 1, 2};
    *aft->GetSwitchSettings() = {5, 1, 2};
    CChannel* doors = world.Make("SWITCH", {fore->GetAddress(), aft->GetAddress()}, "Doors");
    ASSERT_NE(doors, nullptr);

    CPropSwitchView page;
    // Set before the page is shown, as the page lists this channel's sources when it fills its
    // controls.
    page.m_channel = doors;
    page.show();
    auto* list = page.Item<CExtListCtrl>(1186);
    // One row for "All items" and one for each of the two sources.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "All items");
    const auto picture = [&page](int id) { return page.Item<QComboBox>(id); };
    // The pictures have the indexes 0 to 20; the list stays disabled until a row is selected.
    EXPECT_EQ(picture(1277)->count(), 21);
    EXPECT_FALSE(picture(1277)->isEnabled());

    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(picture(1277)->isEnabled());
    EXPECT_EQ(picture(1277)->currentIndex(), -1); // mixed
    EXPECT_EQ(picture(1278)->currentIndex(), 1);
    EXPECT_EQ(picture(1279)->currentIndex(), 2);
    // Chooses a picture where the sources differed and empties a list where they agreed, to try
    // both cases in one commit.
    picture(1277)->setCurrentIndex(12);
    picture(1279)->setCurrentIndex(-1);
    // Moving on commits "All items": the chosen picture on every source, the emptied list nothing.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(fore->GetSwitchSettings()->noDataPicture, 12);
    EXPECT_EQ(aft->GetSwitchSettings()->noDataPicture, 12);
    // The emptied list did not overwrite the shared picture 2.
    EXPECT_EQ(fore->GetSwitchSettings()->stateZeroPicture, 2);
    EXPECT_EQ(aft->GetSwitchSettings()->stateZeroPicture, 2);
    // A single source left with an empty list stores -1 there.
    picture(1278)->setCurrentIndex(-1);
    list->setCurrentItem(list->topLevelItem(2));
    // Here -1 is really stored, unlike under "All items", and the source's other pictures stay.
    EXPECT_EQ(fore->GetSwitchSettings()->stateOnePicture, -1);
    EXPECT_EQ(fore->GetSwitchSettings()->noDataPicture, 12);
    EXPECT_EQ(picture(1277)->currentIndex(), 12);
}

// A static-graph channel of two headings, loaded over the recording.
class MultiGraphPage : public testing::Test
{
protected:
    // Records one minute of headings, makes a static channel over it, loads it and shows the page
    // on it.
    void SetUp() override
    {
        world.root.vdb = &world.vdb;
        FixtureMinute minute;
        minute.begin = PlaybackWorld::At(0);
        // Six samples for each source, ten seconds apart, with the second source 5 ms later. At
        // offset 20000 the first line reads "13,20000,3,1,HEHDT,20.0,T".
        for (int offset = 0; offset < 60000; offset += 10000) {
            minute.lines.push_back(StringFormat("13,%d,3,1,HEHDT,%d.0,T", offset, offset / 1000));
            minute.lines.push_back(StringFormat("13,%d,3,2,HEHDT,%d.0,T", offset + 5, offset / 1000));
        }
        world.Record({minute});
        // The addresses repeat the 3,1 and 3,2 of the recorded lines, so that the channel finds
        // its data.
        SOURCES sources;
        sources.AddTail(world.Address(3, 1, 0, "HDT_TH"));
        sources.AddTail(world.Address(3, 2, 0, "HDT_TH"));
        // The cast gives null when no channel or one of another class comes back, which the next
        // line catches.
        channel = dynamic_cast<CChStatic*>(
            world.list->CreateChannel("STATIC", sources, "Graph", {}, {}, {}, nullptr, 0, -1));
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(channel->LoadRange(PlaybackWorld::At(0), PlaybackWorld::At(60000)));
        for (const auto& series : channel->GetSeries()) {
            ASSERT_NE(series->GetEventSource()->GetGraphSettings(), nullptr);
            // A style other than solid, so that a commit, which sets 0, can be told from no
            // commit.
            series->GetEventSource()->GetGraphSettings()->penStyle = 2;
        }
        page.m_channel = channel;
        page.show();
    }
    // The index is not checked; the fixture has two series, so it must be 0 or 1.
    CESrc* Source(int i) const { return channel->GetSeries()[std::size_t(i)]->GetEventSource(); }
    // Changing the row also commits the entry selected before, which the tests use on purpose.
    void Select(int row)
    {
        auto* list = page.Item<CExtListCtrl>(1186);
        list->setCurrentItem(list->topLevelItem(row));
    }

    PlaybackWorld world{true};
    CChStatic* channel = nullptr;
    // Declared last and so destroyed first, while the channel it points to still exists.
    CPropMultyGraphView page;
};

TEST_F(MultiGraphPage, TheCommitResetsThePenStyleToSolid)
{
    auto* list = page.Item<CExtListCtrl>(1186);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // These controls belong to the selected entry, so with none selected they are disabled.
    for (const int id : {1065, 1201, 1203}) {
        EXPECT_FALSE(page.GetDlgItem(id)->isEnabled()) << id;
    }
    Select(0);
    EXPECT_TRUE(page.GetDlgItem(1201)->isEnabled());
    page.Item<QLineEdit>(1201)->setText("4");
    // Selecting the other entry commits the first.
    Select(1);
    const CGraphSettings* first = Source(0)->GetGraphSettings();
    EXPECT_EQ(first->penStyle, 0);
    EXPECT_EQ(first->penWidth, 4);
    // Selecting an entry writes nothing to it; the second keeps its style until it is committed
    // itself.
    EXPECT_EQ(Source(1)->GetGraphSettings()->penStyle, 2);
    // The sheet's Apply commits the selected entry.
    page.Item<QLineEdit>(1201)->setText("2");
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(Source(1)->GetGraphSettings()->penStyle, 0);
    EXPECT_EQ(Source(1)->GetGraphSettings()->penWidth, 2);
}

// The source list on the sheet stays empty for this channel; its two sources appear on the graph
// page instead.
TEST_F(MultiGraphPage, TheSheetOfAStaticChannelListsNoSources)
{
    CModalScript script;
    script.Then("187", [](QDialog& dialog) {
        auto& sheet = static_cast<CDlgChannelProp&>(dialog);
        EXPECT_EQ(sheet.Item<CExtListCtrl>(1055)->topLevelItemCount(), 0);
        ASSERT_EQ(sheet.GetSheet()->count(), 1);
        EXPECT_EQ(sheet.GetSheet()->tabText(0), "Multy graph view");
        auto* shown = static_cast<CPropMultyGraphView*>(sheet.GetPage(ChannelPropPage::MultiGraph));
        EXPECT_EQ(shown->Item<CExtListCtrl>(1186)->topLevelItemCount(), 2);
        dialog.reject();
    });
    // Built directly rather than through the program's dialogs, so that its applied flag can be
    // read after it closes.
    CDlgChannelProp sheet;
    sheet.m_channel = channel;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(sheet.m_applied);
}

TEST_F(MultiGraphPage, ARefusedWidthIsNotStored)
{
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    Select(0);
    // Read after the selection, so it is the width the refused commit has to leave in place.
    const int width = Source(0)->GetGraphSettings()->penWidth;
    // One above the highest trace width, 5.
    page.Item<QLineEdit>(1201)->setText("6");
    EXPECT_FALSE(page.OnApply());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(Source(0)->GetGraphSettings()->penWidth, width);
}

} // namespace
