/*
 * Checks the two dialogs of the retyper: one collects a source, a unit and a description for a new
 * message type, the other picks an existing rule to undo. Both are judged by the choice they hand
 * back after OK. They run over a hand-built root whose source tree is small enough to spell out
 * row by row. Rules are made in two steps, first the target type in the module and then the rule
 * in the filter, because the undo dialog lists rules by whether the module made their target type.
 * The last test reaches both dialogs through their registration.
 */
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/module_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/source_tree_view.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"
#include "events/src_event.h"
#include "modules/retyper/module_retyper.h"
#include "modules/retyper/ui/dlg_retyper_create.h"
#include "modules/retyper/ui/dlg_retyper_delete.h"
#include "modules/retyper/ui/retyper_dialogs.h"
#include "platform/codepage.h"
#include "shell/dialog_units.h"
#include "support/fake_root.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A root with a small source tree, a message filter and the retyper:
// [1200] Transducers :: [1] Engine room :: index "Generic data" with a generic reading (no unit)
// and a temperature (a unit), and the recorder's own generic reading at index 0.
class DialogRoot : public FakeRoot
{
public:
    DialogRoot()
    {
        // The two types differ in the point the create dialog looks at: the first has unit 0, no
        // unit, and can be retyped, while the second already has one.
        generic = Register("XDRG", "Generic data", 0);
        temperature = Register("XDRC", "Temperature", UNIT_DEG_C);
        module.Init(this);
        dispatcher.SetMainName(1200, "Transducers");
        dispatcher.SetSubName(1200, 1, "Engine room");
        // The index has the same text as the generic type, so "Generic data" appears twice in a
        // row in the tree, first as the index and then as the event.
        dispatcher.RegisterIndexName("Generic data", 1);
        // The recorder gets no main name here; the dialogs show it as "VDR Internal".
        dispatcher.SetSubName(CSourceAddress::kRecorder, 2, "Recorder");
        // The fields run main source, sub source, index, event type, so this is the generic
        // reading under Transducers, Engine room.
        engine = {1200, 1, 1, generic};
        // Index 0 has no row of its own in the create dialog's tree, while the undo dialog shows
        // it as "default".
        recorder = {CSourceAddress::kRecorder, 2, 0, generic};
        dispatcher.GetOrCreateEventSource(engine);
        dispatcher.GetOrCreateEventSource({1200, 1, 1, temperature});
        dispatcher.GetOrCreateEventSource(recorder);
    }

    CMessageFilter* GetMessageFilter() override { return &filter; }

    int Register(const char* name, const char* description, int unit)
    {
        CEventTypeRecord record;
        record.name = name;
        record.description = description;
        record.valueKind = 2;
        record.unit = unit;
        return eventTypes.Register(record, false);
    }
    // Registers a new type made from the source's own and returns the source's address with just
    // the event type replaced, which is what a retyping rule has as its target. It adds no rule;
    // the caller does that with filter.Add.
    CSourceAddress Retyped(const CSourceAddress& source, const char* description)
    {
        CSourceAddress target = source;
        target.eventType = module.RegisterEvent(source.eventType, description, UNIT_BARS, {});
        return target;
    }

    CMessageFilter filter{this, nullptr};
    CModuleRetyper module;
    int generic = 0;
    int temperature = 0;
    CSourceAddress engine;
    CSourceAddress recorder;
};

template <class Dialog> QPushButton* Ok(Dialog& dialog)
{
    // The template keyword is needed because the type of dialog depends on a template parameter,
    // so the compiler cannot tell by itself that Item is a template.
    return dialog.template Item<QPushButton>(1);
}

// Returns the first match in tree order, or null when there is none. For KindEvent that is the
// engine room's generic reading, and the tests count on it when they compare a choice with
// root.engine.
QTreeWidgetItem* ItemOfKind(QTreeWidget& tree, int kind)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const CDispEl* element = TreeItemElement(**it);
        // A row without an element is passed over rather than read.
        if (element && element->GetKind() == kind) {
            return *it;
        }
    }
    return nullptr;
}

// Lists the rows with parents before their children and one branch in full before the next, so a
// flat list is enough to check the shape of the tree.
Strings TreeTexts(QTreeWidget& tree)
{
    Strings texts;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        texts.push_back(ToCp1252((*it)->text(0)));
    }
    return texts;
}

class RetyperDialogs : public testing::Test
{
protected:
    DialogRoot root;
};

TEST_F(RetyperDialogs, CreateOffersTheUnitsFromOneAndTheSourcesWithoutAUnit)
{
    CDlgRetyperCreate dialog(&root, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "311");
    EXPECT_EQ(dialog.windowTitle(), "Change message type");
    // The expected size is in dialog units, which scale with the font, so it is mapped to pixels
    // before the comparison.
    EXPECT_EQ(dialog.size(), MapDialogRect(QRect(0, 0, 267, 224), DialogBaseUnits(dialog.font())).size());
    for (const int id : {1070, 1036, 1049, 1, 2}) {
        QWidget* control = dialog.GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(control->isVisible()) << id;
        EXPECT_TRUE(dialog.rect().contains(control->geometry())) << id;
    }

    auto* units = dialog.Item<QComboBox>(1049);
    // Unit 0 is left out, so row i stands for unit i + 1: row 0 is unit 1. This is why the tests
    // choose a unit by a row such as UNIT_BARS - 1.
    ASSERT_EQ(units->count(), CEventUnits::Count - 1);
    EXPECT_EQ(units->currentIndex(), -1);
    for (int i = 0; i < units->count(); ++i) {
        EXPECT_EQ(units->itemData(i).toInt(), i + 1);
        EXPECT_EQ(ToCp1252(units->itemText(i)),
                  std::string(CEventUnits::GetCode(i + 1)) + " " + CEventUnits::GetSymbol(i + 1));
    }
    // The literal is split because a hex escape takes in all hex digits that follow it, and the C
    // would otherwise become part of the number.
    EXPECT_EQ(ToCp1252(units->itemText(UNIT_DEG_C - 1)), "DEG_C \xB0"
                                                         "C");

    // The temperature has a unit already and is not offered.
    EXPECT_EQ(TreeTexts(*dialog.Item<QTreeWidget>(1070)),
              (Strings{"[1200] Transducers", "[1] Engine room", "Generic data", "Generic data",
                       "VDR Internal", "[2] Recorder", "Generic data"}));
    EXPECT_FALSE(Ok(dialog)->isEnabled());
}

TEST_F(RetyperDialogs, CreateEnablesOkOnlyForAnEventSourceWithAUnitAndADescription)
{
    CDlgRetyperCreate dialog(&root, nullptr);
    dialog.show();
    auto* tree = dialog.Item<QTreeWidget>(1070);
    auto* units = dialog.Item<QComboBox>(1049);
    auto* edit = dialog.Item<QLineEdit>(1036);
    // Unit and description are filled in first, so in the loop the chosen tree item alone decides
    // whether OK is enabled.
    units->setCurrentIndex(UNIT_BARS - 1);
    edit->setText("Lube oil pressure");
    struct Case
    {
        const char* what;
        int kind;
        bool enabled;
    };
    for (const Case c :
         {Case{"main", CDispEl::KindMain, false}, Case{"sub", CDispEl::KindSub, false},
          Case{"index", CDispEl::KindIndex, false}, Case{"event source", CDispEl::KindEvent, true}}) {
        QTreeWidgetItem* item = ItemOfKind(*tree, c.kind);
        ASSERT_NE(item, nullptr) << c.what;
        tree->setCurrentItem(item);
        EXPECT_EQ(Ok(dialog)->isEnabled(), c.enabled) << c.what;
    }
    // The event source is still current from the last round of the loop; now the other two inputs
    // are taken away one at a time.
    edit->clear();
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    edit->setText("Lube oil pressure");
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    units->setCurrentIndex(-1);
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    // The unit goes from bars to volts just before OK, so the choice must reflect the final state
    // of the dialog and not the first selection.
    units->setCurrentIndex(UNIT_VOLTS - 1);
    ASSERT_TRUE(Ok(dialog)->isEnabled());

    Ok(dialog)->click();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetChoice().source, root.engine);
    EXPECT_EQ(dialog.GetChoice().description, "Lube oil pressure");
    EXPECT_EQ(dialog.GetChoice().unit, UNIT_VOLTS);
}

TEST_F(RetyperDialogs, TheDescriptionTakesNoDoubleQuoteAndAtMostTheFilesLength)
{
    CDlgRetyperCreate dialog(&root, nullptr);
    dialog.show();
    auto* edit = dialog.Item<QLineEdit>(1036);
    EXPECT_EQ(edit->maxLength(), 63);
    edit->setFocus();
    // insert puts the text in at the cursor as typing does, so replacing the quotes must also
    // leave the cursor behind the last character.
    edit->insert("the \"big\" tank");
    EXPECT_EQ(edit->text(), "the 'big' tank");
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    // Text set by code is held to the limit too: 70 characters are cut to 63.
    edit->setText(QString(70, 'x'));
    EXPECT_EQ(edit->text().size(), 63);
}

TEST_F(RetyperDialogs, UndoWithoutRulesListsNothingAndKeepsOkDisabled)
{
    // A rule to a type the retyper did not make is not its own.
    root.filter.Add(root.recorder, {}, {CSourceAddress::kRecorder, 2, 0, root.temperature}, {});
    CDlgRetyperDelete dialog(&root.module, &root, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "312");
    EXPECT_EQ(dialog.windowTitle(), "Undo change message type");
    EXPECT_EQ(dialog.size(), MapDialogRect(QRect(0, 0, 187, 112), DialogBaseUnits(dialog.font())).size());
    for (const int id : {1049, 1303, 1037, 1038, 1304, 1, 2}) {
        QWidget* control = dialog.GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(control->isVisible()) << id;
        EXPECT_TRUE(dialog.rect().contains(control->geometry())) << id;
    }
    EXPECT_EQ(dialog.Item<QComboBox>(1049)->count(), 0);
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    // In Qt a click on a disabled button does nothing, so the dialog must still be open
    // afterwards.
    Ok(dialog)->click();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(RetyperDialogs, UndoShowsTheChosenRulesSourceAndOriginalType)
{
    const CSourceAddress engineTarget = root.Retyped(root.engine, "Lube oil pressure");
    const CSourceAddress recorderTarget = root.Retyped(root.recorder, "Recorder volts");
    // A source the tree no longer has.
    const CSourceAddress gone{1300, 4, 0, root.generic};
    const CSourceAddress goneTarget = root.Retyped(gone, "Gone");
    // Four rules go in and three are listed, in the order they were added. The second leads to the
    // plain generic type, which the retyper did not make, so it is left out.
    root.filter.Add(root.engine, {}, engineTarget, {});
    root.filter.Add({1200, 1, 1, root.temperature}, {}, {1200, 1, 1, root.generic}, {});
    root.filter.Add(root.recorder, {}, recorderTarget, {});
    root.filter.Add(gone, {}, goneTarget, {});

    CDlgRetyperDelete dialog(&root.module, &root, nullptr);
    dialog.show();
    auto* rules = dialog.Item<QComboBox>(1049);
    ASSERT_EQ(rules->count(), 3);
    EXPECT_EQ(rules->itemText(0), "Lube oil pressure");
    EXPECT_EQ(rules->itemText(1), "Recorder volts");
    EXPECT_EQ(rules->itemText(2), "Gone");
    EXPECT_EQ(rules->currentIndex(), -1);
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    const auto texts = [&] {
        Strings shown;
        // In this order the fields show the main source, the sub source, the index and the
        // original type.
        for (const int id : {1303, 1037, 1038, 1304}) {
            QLineEdit* edit = dialog.Item<QLineEdit>(id);
            EXPECT_TRUE(edit->isReadOnly()) << id;
            shown.push_back(ToCp1252(edit->text()));
        }
        return shown;
    };
    EXPECT_EQ(texts(), (Strings{"", "", "", ""}));

    struct Case
    {
        int item;
        Strings texts;
        CSourceAddress source;
        CSourceAddress target;
    };
    // The order 1, 2, 0 puts the missing source between two known ones: its fields must turn blank
    // rather than keep the recorder's texts, yet OK stays enabled, so such a rule can still be
    // chosen. Row 0 comes last because the checks after OK expect the engine's rule.
    for (const Case& c :
         {Case{1, {"VDR Internal", "[2] Recorder", "default", "Generic data"}, root.recorder, recorderTarget},
          Case{2, {"", "", "", ""}, gone, goneTarget},
          Case{0,
               {"[1200] Transducers", "[1] Engine room", "Generic data", "Generic data"},
               root.engine,
               engineTarget}}) {
        rules->setCurrentIndex(c.item);
        EXPECT_TRUE(Ok(dialog)->isEnabled()) << c.item;
        EXPECT_EQ(texts(), c.texts) << c.item;
    }
    Ok(dialog)->click();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetChoice().source, root.engine);
    EXPECT_EQ(dialog.GetChoice().target, engineTarget);
}

// The program's registration runs the dialogs modally over the active window and hands back their
// choices; cancelled, the record stays as it was.
TEST_F(RetyperDialogs, TheRegisteredDialogsRunModallyAndFillTheRecord)
{
    CModuleDialogs dialogs;
    RegisterRetyperDialogs(dialogs);
    EXPECT_TRUE(dialogs.HasDialog("RETYPER", 311));
    EXPECT_TRUE(dialogs.HasDialog("RETYPER", 312));

    CModalScript script;
    // The step is queued before RunModal is called, since that call returns after the step has
    // closed the dialog.
    script.Then("311", [](QDialog& shown) {
        auto& dialog = static_cast<CDlgRetyperCreate&>(shown);
        auto* tree = dialog.Item<QTreeWidget>(1070);
        tree->setCurrentItem(ItemOfKind(*tree, CDispEl::KindEvent));
        dialog.Item<QComboBox>(1049)->setCurrentIndex(UNIT_BARS - 1);
        dialog.Item<QLineEdit>(1036)->setText("Pressure");
        dialog.Item<QPushButton>(1)->click();
    });
    DlgRetyperCreateData create;
    // The record travels as a pointer inside std::any, so the choice is written straight into
    // create, which must stay alive until the call returns.
    EXPECT_EQ(dialogs.RunModal(&root, &root.module, 311, std::any(&create)), IDOK);
    EXPECT_EQ(create.source, root.engine);
    EXPECT_EQ(create.description, "Pressure");
    EXPECT_EQ(create.unit, UNIT_BARS);

    // The undo dialog needs a rule to offer, so one is made by hand: first the target type, then
    // the rule that leads to it.
    const CSourceAddress target = root.Retyped(root.engine, "Pressure");
    root.filter.Add(root.engine, {}, target, {});
    script.Then("312", [](QDialog& dialog) { dialog.reject(); });
    DlgRetyperDeleteData undo;
    EXPECT_EQ(dialogs.RunModal(&root, &root.module, 312, std::any(&undo)), IDCANCEL);
    EXPECT_EQ(undo.source, CSourceAddress{});
    // The same record is passed again, this time with OK. Row 0 is the single rule added above.
    script.Then("312", [](QDialog& shown) {
        auto& dialog = static_cast<CDlgRetyperDelete&>(shown);
        dialog.Item<QComboBox>(1049)->setCurrentIndex(0);
        dialog.Item<QPushButton>(1)->click();
    });
    EXPECT_EQ(dialogs.RunModal(&root, &root.module, 312, std::any(&undo)), IDOK);
    EXPECT_EQ(undo.source, root.engine);
    EXPECT_EQ(undo.target, target);
}

} // namespace
