/*
 * Tests the message box functions against a fake that records each box and supplies the answers. A
 * FakeUserInterface becomes the target when it is constructed and gives the place back to the
 * previous target when it is destroyed. Boxes are accepted only while an ExpectMessageBoxes object
 * lives; without one, a box is reported as a test failure.
 */
#include "platform/message_box.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <cerrno>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(MessageBox, CaptionsIconsAndButtons)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    EXPECT_EQ(ErrorBox("Cannot open"), IDOK);
    EXPECT_EQ(WarningBox("Careful", 7), IDOK);
    ui.answers = {IDYES};
    EXPECT_EQ(InfoBox("Save?"), IDYES);
    // The single queued answer went to the box before, so this one gets the fake's IDNO.
    EXPECT_EQ(InfoBox("Again?"), IDNO);
    ASSERT_EQ(ui.boxes.size(), 4u);
    EXPECT_EQ(ui.boxes[0].caption, "Zennorith error");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.boxes[1].caption, "Zennorith warning");
    EXPECT_EQ(ui.boxes[1].helpId, 7u);
    EXPECT_EQ(ui.boxes[2].caption, "Zennorith");
    EXPECT_EQ(ui.boxes[2].buttons, MessageButtons::YesNo);
}

TEST(MessageBox, LastErrorBoxBreaksDetailsAfterFiftyCharacters)
{
    const ExpectMessageBoxes expectBoxes;
    struct Case
    {
        std::string detail;
        std::string bodyStart;
    };
    const std::string fifty(50, 'a');
    // A break comes only when more text follows a full run of fifty: 50 characters get none, 51
    // get one and 101 get two. The blank line then ends the detail.
    const std::vector<Case> cases = {
        {fifty, fifty + "\n\n"},
        {fifty + "b", fifty + "\nb\n\n"},
        {fifty + fifty + "c", fifty + "\n" + fifty + "\nc\n\n"},
    };
    for (const auto& c : cases) {
        FakeUserInterface ui;
        // Set after the fake is constructed and right before the call, because the box takes its
        // text from errno and other calls in between could change it.
        errno = ENOENT;
        ShowLastErrorBox("CreateProcess()", c.detail.c_str());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "CreateProcess() error");
        EXPECT_EQ(ui.boxes[0].text.substr(0, c.bodyStart.size()), c.bodyStart);
        EXPECT_NE(ui.boxes[0].text.find("No such file"), std::string::npos);
    }
}

TEST(MessageBox, LastErrorBoxWithoutWhatOrDetail)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    errno = 0;
    ShowLastErrorBox(nullptr, nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "error");
    EXPECT_EQ(ui.boxes[0].text, "<Format message> error");
}

TEST(MessageBox, FakeRestoresThePreviousTarget)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface outer;
    {
        FakeUserInterface inner;
        ErrorBox("inner");
        EXPECT_EQ(inner.boxes.size(), 1u);
    }
    ErrorBox("outer");
    EXPECT_EQ(outer.boxes.size(), 1u);
    EXPECT_EQ(GetMessageBoxTarget(), &outer);
}

TEST(MessageBox, AnUnexpectedBoxFailsTheTest)
{
    // No ExpectMessageBoxes lives in this test, so the box's own failure is caught here and its
    // text compared.
    EXPECT_NONFATAL_FAILURE(ErrorBox("Surprise"), "unexpected message box \"Zennorith error\": Surprise");
    EXPECT_NONFATAL_FAILURE(
        {
            FakeUserInterface ui;
            InfoBox("Sure?");
        },
        "unexpected message box \"Zennorith\": Sure?");
    // The permission ends with the inner scope, so a box shown after it fails although the fake is
    // still in place.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeUserInterface ui;
            {
                const ExpectMessageBoxes expectBoxes;
            }
            WarningBox("After");
        },
        "unexpected message box \"Zennorith warning\": After");
}
