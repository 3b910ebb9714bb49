/*
 * Drives the dialog that makes and deletes Azipod channels by choosing rows, typing a name and
 * clicking buttons. The first fixture opens it directly over a prepared recording and judges it by
 * the texts in its lists, the module's channels and the number of rules. The second starts the
 * whole program and reaches the dialog through its command. There the clicks must be scripted
 * beforehand, because a modal dialog holds its caller until it closes.
 */
#include "channels/channel.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/module_dialogs.h"
#include "core/text_utils.h"
#include "dialogs/modal_script.h"
#include "events/message_filter.h"
#include "events/src_event.h"
#include "modules/azipod/azipod_dialog_data.h"
#include "modules/azipod/module_azipod.h"
#include "modules/azipod/ui/dlg_manage_azipod.h"
#include "root/zennorith.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/azipod_world.h"
#include "support/expect_message_boxes.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Copies the rows in list order, so a comparison checks the order as well as the content; an empty
// list gives an empty vector.
Strings Texts(const QComboBox* list)
{
    Strings texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.push_back(list->itemText(i).toStdString());
    }
    return texts;
}

// The dialog over the Azipod recording open.
class AzipodDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        // A recording that did not open ends the setup before root and module are used, and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(world.IsReady());
        root = world.root;
        module = world.module;
        dialog = std::make_unique<CDlgManageAzipod>(module, nullptr);
        dialog->show();
        sine = List(CDlgManageAzipod::kSineListId);
        cosine = List(CDlgManageAzipod::kCosineListId);
        channels = List(CDlgManageAzipod::kChannelListId);
        sineText = Text(world.sine);
        cosineText = Text(world.cosine);
    }

    QComboBox* List(int id) const { return dialog->Item<QComboBox>(id); }
    static std::string Text(const CESrc* source)
    {
        // These flags must give the same text the dialog puts in its lists, or Choose finds no
        // row.
        return source->GetFullName(true, true, false, false, false, true);
    }
    void Choose(QComboBox* list, const std::string& text) const
    {
        // findText gives -1 for a missing text, which clears the choice, and the check then
        // reports that text. The assert leaves just this helper, so the calling test runs on.
        list->setCurrentIndex(list->findText(QString::fromStdString(text)));
        ASSERT_GE(list->currentIndex(), 0) << text;
    }
    void Click(int id) const { dialog->Item<QPushButton>(id)->click(); }
    void Name(const char* name) const { dialog->Item<QLineEdit>(CDlgManageAzipod::kNameId)->setText(name); }
    int RuleCount() const { return world.RuleCount(); }
    // The values of the "AZIPOD_SIN" events that reached the channel's window during playback.
    Strings PlayedSines(CChannel& channel)
    {
        Strings values;
        for (const FakeChannelWindows::Delivery& update : world.Play(channel)) {
            // Deliveries of other event types are passed over. Six decimals make the values
            // comparable as text with world.sines.
            if (update.address.eventType == module->GetSinType()) {
                values.push_back(StringFormat("%.6f", update.Real()));
            }
        }
        return values;
    }

    // Declared before the dialog and so destroyed after it: the dialog is built on the module that
    // this world supplies.
    AzipodWorld world;
    CZennorith* root = nullptr;
    CModuleAzipod* module = nullptr;
    std::unique_ptr<CDlgManageAzipod> dialog;
    QComboBox* sine = nullptr;
    QComboBox* cosine = nullptr;
    QComboBox* channels = nullptr;
    std::string sineText;
    std::string cosineText;
};

TEST_F(AzipodDialog, IsDialog242WithItsControlsAndTexts)
{
    EXPECT_EQ(dialog->objectName(), "242");
    EXPECT_EQ(dialog->windowTitle(), "Azipod channels");
    // Ids 1 and 2 are the standard IDOK and IDCANCEL, used here by Create and Close.
    for (const int id : {1209, 1210, 1211, 1, 1213, 1212, 2}) {
        QWidget* control = dialog->GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(control->isVisible()) << id;
    }
    EXPECT_EQ(dialog->Item<QPushButton>(1)->text(), "Create");
    EXPECT_TRUE(dialog->Item<QPushButton>(1)->isDefault());
    EXPECT_EQ(dialog->Item<QPushButton>(1212)->text(), "Delete");
    EXPECT_EQ(dialog->Item<QPushButton>(2)->text(), "Close");
    Strings groups;
    for (const QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        groups.push_back(box->title().toStdString());
    }
    EXPECT_EQ(groups, (Strings{" Create Azipod channel", " Delete  Azipod channel"}));
    Strings labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        labels.push_back(label->text().toStdString());
    }
    EXPECT_EQ(labels, (Strings{"Angle SIN data source", "Angle COS data source", "New channel name",
                               "Select channel to delete"}));
    // Both readings are offered for either part of the angle, none chosen yet.
    EXPECT_EQ(Texts(sine), (Strings{sineText, cosineText}));
    EXPECT_EQ(Texts(cosine), (Strings{sineText, cosineText}));
    EXPECT_EQ(sine->currentIndex(), -1);
    EXPECT_EQ(cosine->currentIndex(), -1);
    EXPECT_TRUE(Texts(channels).empty());
}

TEST_F(AzipodDialog, CreateMakesTheChannelPlaysItsAngleAndDeleteUndoesIt)
{
    // The later counts are compared with this one, so rules that exist beforehand do not matter.
    const int rules = RuleCount();
    Choose(sine, sineText);
    Choose(cosine, cosineText);
    Name("Pod 1");
    Click(1);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(module->GetAzipodChannels().size(), 1u);
    CChannel* channel = module->GetAzipodChannels()[0];
    EXPECT_EQ(channel->GetName(), "Pod 1");
    // Each part of the angle has its own source here, so the count rises by 2.
    EXPECT_EQ(RuleCount(), rules + 2);
    // Sources in use leave both lists; deleting the channel below brings them back in the same
    // order.
    EXPECT_TRUE(Texts(sine).empty());
    EXPECT_TRUE(Texts(cosine).empty());
    EXPECT_EQ(Texts(channels), Strings{"Pod 1"});
    EXPECT_EQ(PlayedSines(*channel), world.sines);

    Choose(channels, "Pod 1");
    Click(1212);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(module->GetAzipodChannels().empty());
    EXPECT_EQ(RuleCount(), rules);
    EXPECT_EQ(Texts(sine), (Strings{sineText, cosineText}));
    EXPECT_EQ(Texts(cosine), (Strings{sineText, cosineText}));
    EXPECT_TRUE(Texts(channels).empty());
}

// Goes through the incomplete inputs in turn: a name with no source, the sine alone, the cosine
// alone, both sources with an empty name, and last Delete with no channel chosen. The counts are
// taken once at the start, so a channel or rule left behind by one of the steps fails the checks
// at the end.
TEST_F(AzipodDialog, WithoutBothSourcesOrANameCreateDoesNothing)
{
    // The name of nothing is refused with a box of its own.
    const ExpectMessageBoxes expect;
    const int rules = RuleCount();
    const int count = root->GetChannelsList()->GetCount();
    Name("Pod 1");
    Click(1);
    Choose(sine, sineText);
    Click(1);
    sine->setCurrentIndex(-1);
    Choose(cosine, cosineText);
    Click(1);
    Choose(sine, sineText);
    Name("");
    Click(1);
    Click(1212);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(RuleCount(), rules);
    EXPECT_EQ(root->GetChannelsList()->GetCount(), count);
    EXPECT_EQ(Texts(sine).size(), 2u);
}

TEST_F(AzipodDialog, OneSourceForBothAddsOneRecordAndLeavesTheOther)
{
    const int rules = RuleCount();
    Choose(sine, cosineText);
    Choose(cosine, cosineText);
    Name("Cosine only");
    Click(1);
    // The same source for both parts needs a single rule, so the count rises by 1 and not 2, and
    // the unused sine source stays on offer.
    EXPECT_EQ(RuleCount(), rules + 1);
    EXPECT_EQ(Texts(sine), Strings{sineText});
    EXPECT_EQ(Texts(channels), Strings{"Cosine only"});
}

TEST_F(AzipodDialog, CloseEndsTheDialogAndEmptiesTheLists)
{
    // Makes sure the list had rows, so that finding it empty after Close means something.
    EXPECT_FALSE(Texts(sine).empty());
    Click(2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), IDCANCEL);
    EXPECT_TRUE(Texts(sine).empty());
    EXPECT_TRUE(Texts(cosine).empty());
}

// The program with the sample recording: the command finds the module's own dialog.
class AzipodRoad : public testing::Test, protected ProgramOnSample
{
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    void TearDown() override { Stop(); }

    bool Enabled(int id)
    {
        // The command states are brought up to date before reading; otherwise the action could
        // still show the state from before the VDB was opened or closed.
        frame->UpdateCommandUI();
        return frame->GetCommands().Action(id)->isEnabled();
    }
};

TEST_F(AzipodRoad, TheCommandOpensTheDialogOnlyWhileAVdbIsOpen)
{
    EXPECT_TRUE(root->GetModuleDialogs()->HasDialog("AZIPOD", kDlgManageAzipod));
    EXPECT_FALSE(Enabled(32933));
    // Command 32788 opens the recording, as the next check confirms; 32787 further down closes it.
    frame->OnCommand(32788);
    ASSERT_TRUE(root->GetVdb()->IsOpen());
    EXPECT_TRUE(Enabled(32933));
    CModalScript script;
    // Queued before the command is sent, because OnCommand does not return while the modal dialog
    // is up. The click on button 2 is what lets it return.
    script.Then("242", [](QDialog& shown) {
        auto* manage = qobject_cast<CDlgManageAzipod*>(&shown);
        ASSERT_NE(manage, nullptr);
        EXPECT_GT(manage->Item<QComboBox>(1209)->count(), 1);
        manage->Item<QPushButton>(2)->click();
    });
    frame->OnCommand(32933);
    EXPECT_TRUE(script.Done());

    const ExpectMessageBoxes expectBoxes;
    // A question asked while closing gets No as its answer, and the VDB is expected to close all
    // the same.
    boxes.answers = {IDNO};
    frame->OnCommand(32787);
    EXPECT_FALSE(root->GetVdb()->IsOpen());
    EXPECT_FALSE(Enabled(32933));
}

} // namespace
