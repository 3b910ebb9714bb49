/*
 * Tests the dialog that shows a source's name, bounds and format and lets the format be edited.
 * Selecting a source fills the fields; a typed format goes into the source when the selection
 * moves, at Apply or at accept, and is dropped by reject. The tests read it back from the sources
 * in the root and check how the bounds are written with it. The format made from a type's kind,
 * width and decimals is checked separately, without a dialog.
 */
#include "dialogs/playback/dlg_source_prop.h"
#include "dialogs/playback_dialog_root.h"
#include "platform/user_interface.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(SourceProp, TheDefaultFormatOfATypeWithoutOne)
{
    struct Case
    {
        int kind;
        int width;
        int decimals;
        const char* format;
    };
    // A width or decimals of -1 is left out of the format. Kind 2 uses both numbers, kinds 1 and 5
    // just the width, so 1 with 6 and 2 gives %6d; kinds 4 and 3 use neither, and 0 and 6 give an
    // empty format.
    const Case cases[] = {{2, 8, 3, "%8.3f"}, {2, -1, 3, "%.3f"}, {2, 8, -1, "%8f"}, {2, -1, -1, "%f"},
                          {1, 6, 2, "%6d"},   {1, -1, 2, "%d"},   {4, 3, 1, "%c"},   {5, 10, -1, "%10s"},
                          {5, -1, -1, "%s"},  {3, 4, 1, "%s"},    {0, 4, 1, ""},     {6, 4, 1, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(CDlgSourceProp::DefaultFormat(c.kind, c.width, c.decimals), c.format)
            << c.kind << " " << c.width << " " << c.decimals;
    }
}

class SourcePropDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        dialog.show();
        tree = dialog.Item<QTreeWidget>(CDlgSourceProp::kTreeId);
    }
    std::string Field(int id) { return dialog.Item<QLineEdit>(id)->text().toStdString(); }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->isEnabled(); }
    void Select(const CESrc* source) { tree->setCurrentItem(FindSourceItem(*tree, source)); }
    void Type(const char* format)
    {
        QLineEdit* edit = dialog.Item<QLineEdit>(CDlgSourceProp::kFormatId);
        edit->setText(format);
        // QLineEdit sends textEdited for a user's typing but not for setText, so the signal is
        // sent by hand.
        emit edit->textEdited(edit->text());
    }

    PlaybackDialogRoot root;
    CDlgSourceProp dialog;
    QTreeWidget* tree = nullptr;
};

TEST_F(SourcePropDialog, ShowsTheSourceAndCommitsItsFormatWhenTheSelectionMoves)
{
    EXPECT_EQ(dialog.windowTitle(), "Data sources");
    EXPECT_FALSE(Enabled(kIdOk));
    EXPECT_FALSE(Enabled(CDlgSourceProp::kApplyId));
    // Two values give the source its bounds, 1.5 below and 359.25 above; a source without values
    // shows "no data".
    root.heading->UpdateBounds(1.5);
    root.heading->UpdateBounds(359.25);
    Select(root.heading);
    EXPECT_EQ(Field(CDlgSourceProp::kNameId), "HDT_TH");
    EXPECT_EQ(Field(CDlgSourceProp::kDescriptionId), "Heading");
    // Written with %8.3f: 1.500 has five characters and gets three spaces in front, 359.250 has
    // seven and gets one.
    EXPECT_EQ(Field(CDlgSourceProp::kMinId), "   1.500");
    EXPECT_EQ(Field(CDlgSourceProp::kMaxId), " 359.250");
    EXPECT_EQ(Field(CDlgSourceProp::kDefaultFormatId), "%8.3f");
    EXPECT_EQ(Field(CDlgSourceProp::kFormatId), "");
    EXPECT_TRUE(Enabled(CDlgSourceProp::kApplyId)); // writing the fields counts as a change
    EXPECT_TRUE(dialog.m_modified);

    // Typed but not applied, so it is the move to the counter that stores it in the heading.
    Type("%.1f");
    Select(root.counter);
    EXPECT_EQ(root.heading->GetFormat(), "%.1f");
    EXPECT_EQ(Field(CDlgSourceProp::kNameId), "COUNT");
    EXPECT_EQ(Field(CDlgSourceProp::kMinId), "no data");
    EXPECT_EQ(Field(CDlgSourceProp::kMaxId), "no data");
    EXPECT_EQ(Field(CDlgSourceProp::kDefaultFormatId), "%6d");

    // A main source is refused: the fields keep the counter.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(ItemSource(*tree->currentItem()), root.counter);
    EXPECT_EQ(Field(CDlgSourceProp::kNameId), "COUNT");
}

TEST_F(SourcePropDialog, ApplyRewritesTheBoundsAndAFormatThatDoesNotFitIsNeverUsed)
{
    // Bounds of an integer source are cut towards zero, so -3.7 shows as -3, and 3e10 is held at
    // the largest 32-bit integer.
    root.counter->UpdateBounds(-3.7);
    root.counter->UpdateBounds(3e10);
    Select(root.counter);
    EXPECT_EQ(Field(CDlgSourceProp::kMinId), "-3");
    EXPECT_EQ(Field(CDlgSourceProp::kMaxId), "2147483647");
    Type("%05d");
    dialog.Item<QPushButton>(CDlgSourceProp::kApplyId)->click();
    EXPECT_EQ(root.counter->GetFormat(), "%05d");
    // %05d fills to five characters with zeros after the sign, which makes -3 into -0003.
    EXPECT_EQ(Field(CDlgSourceProp::kMinId), "-0003");
    EXPECT_FALSE(Enabled(CDlgSourceProp::kApplyId));
    EXPECT_FALSE(Enabled(kIdOk));
    EXPECT_FALSE(dialog.m_modified);

    // Stored as typed, but the integer is written with its type's own format.
    for (const char* format : {"%s%s%s%n", "%f", "%d%d", "%99999d"}) {
        // The first three formats ask for something other than the one integer there is, and the
        // last for a text 99999 characters wide.
        Type(format);
        dialog.Item<QPushButton>(CDlgSourceProp::kApplyId)->click();
        EXPECT_EQ(root.counter->GetFormat(), format);
        EXPECT_EQ(Field(CDlgSourceProp::kMinId), "-3") << format;
    }
    // Accept stores the typed format without Apply being pressed.
    Type("%3d");
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(root.counter->GetFormat(), "%3d");
}

TEST_F(SourcePropDialog, CloseKeepsWhatWasCommittedAndDropsTheRest)
{
    Select(root.alarm);
    EXPECT_EQ(Field(CDlgSourceProp::kMinId), "no data");
    EXPECT_EQ(Field(CDlgSourceProp::kDefaultFormatId), "%s");
    Type("%d");
    // Moving on commits the alarm's %d, so the later reject loses just the text source's %20s.
    Select(root.text);
    EXPECT_EQ(Field(CDlgSourceProp::kDefaultFormatId), "%s");
    Type("%20s");
    dialog.reject();
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(root.alarm->GetFormat(), "%d");
    EXPECT_EQ(root.text->GetFormat(), "");
}

} // namespace
