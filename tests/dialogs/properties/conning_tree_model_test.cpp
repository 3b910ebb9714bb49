#include "dialogs/properties/conning_tree_model.h"

#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/conning_windows.h"
#include "conning/ui/group_members.h"
#include "dialogs/properties/conning_ind_prop.h"
#include "dialogs/properties/prop_conning_view.h"
#include "events/event_groups.h"
#include "events/src_event.h"
#include "support/fake_root.h"
#include "support/ui/display_channel.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The event groups of the root's source tree, as the open VDB keeps them.
class GroupsRoot : public FakeRoot
{
public:
    CEventGroups* GetEventGroups() override { return &groups; }

    CEventGroups groups{&dispatcher};
};

// A composite display over a root whose source tree offers headings at two sub sources, two engines'
// speeds (two types of one base type) and alarms, each at two sub sources of main source 420.
class ConningTreeModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetZennorith(&root);
        RegisterConningWindows(root.viewClasses);
        Type("HDT_TH", "True heading", GROUP_COURSE_HEADING);
        Type("HDG_TH", "Magnetic heading", GROUP_COURSE_HEADING);
        Type("RPM_I", "Shaft speed", GROUP_RUDDER_ENGINE);
        Type("RPM1_I", "Shaft 1 speed", GROUP_RUDDER_ENGINE, types["RPM_I"]);
        Type("RPM2_I", "Shaft 2 speed", GROUP_RUDDER_ENGINE, types["RPM_I"]);
        Type("ALR_L", "Alarm", GROUP_ALARMS_STATUS);
        root.eventTypes.Finalise();
        root.dispatcher.SetMainName(410, "GYRO");
        root.dispatcher.SetMainName(420, "ENGINE");
        for (const auto& [main, sub, type] :
             std::vector<std::tuple<int, int, const char*>>{{410, 1, "HDT_TH"},
                                                            {410, 2, "HDT_TH"},
                                                            {410, 1, "HDG_TH"},
                                                            {420, 1, "RPM1_I"},
                                                            {420, 1, "RPM2_I"},
                                                            {420, 2, "RPM1_I"},
                                                            {420, 1, "ALR_L"},
                                                            {420, 2, "ALR_L"}}) {
            root.dispatcher.GetOrCreateEventSource({main, sub, 0, types[type]});
        }
        for (const auto& [main, sub, name] : std::vector<std::tuple<int, int, const char*>>{
                 {410, 1, "Gyro 1"}, {410, 2, "Gyro 2"}, {420, 1, "Port"}, {420, 2, "Starboard"}}) {
            root.dispatcher.SetSubName(main, sub, name);
        }
        groups.Rebuild();
    }
    void TearDown() override { SetZennorith(nullptr); }

    void Type(const char* name, const char* description, int group, int base = 0)
    {
        CEventTypeRecord record;
        record.name = name;
        record.description = description;
        record.groups = {group, 0, 0};
        record.baseType = base;
        types[name] = root.eventTypes.Register(record, false);
    }

    CESrc* Source(int main, int sub, const char* type)
    {
        return root.dispatcher.FindEventSource({main, sub, 0, types[type]});
    }

    ConningBlock Block(const std::string& name, std::vector<EVENT_DATA> events, int kind = kKindDigital)
    {
        ConningBlock block{kind, {name, 0, 0, 10, 10, std::move(events)}, DefaultRecord(kind)};
        return block;
    }

    CConningIndicators* Add(const ConningBlock& block, int group = 0,
                            GroupSection section = GroupSection::Indicator)
    {
        EXPECT_TRUE(display.AddIndicator(block, group, section));
        if (group == 0) {
            return display.Indicators().back().get();
        }
        return display.FindByName(block.head.name);
    }

    // The engines: one INDICATOR member, two AND members of one base type, one OR member.
    CConningIndicators* AddEngines(int mode)
    {
        const int id = display.AddGroup("Engines", mode);
        display.SetSectionName(id, GroupSection::And, "Both shafts");
        display.SetSectionName(id, GroupSection::Or, "Any alarm");
        Add(Block("Speed", {{"RPM1_I", ""}}), id, GroupSection::Indicator);
        Add(Block("Shaft 1", {{"RPM1_I", ""}}), id, GroupSection::And);
        Add(Block("Shaft 2", {{"RPM2_I", ""}}), id, GroupSection::And);
        Add(Block("Alarm", {{"ALR_L", ""}}), id, GroupSection::Or);
        return display.Indicators().back().get();
    }

    CConningTreeModel& Model()
    {
        std::vector<CConningIndicators*> all;
        for (const auto& indicator : display.Indicators()) {
            all.push_back(indicator.get());
        }
        model.AddIndicators(all);
        model.ResetGrouping();
        model.Build();
        return model;
    }

    // The tree as text: one line a node, indented by depth: text, image, record kind and check mark.
    std::string Dump() const
    {
        std::string out;
        const auto visit = [&](auto& self, const SrcTreeItem& node, int depth) -> void {
            out += std::string(std::size_t(depth) * 2, ' ') + node.text + " [" + std::to_string(node.image) +
                   "]";
            if (const DATA_GRP_TREE* record = model.Record(&node)) {
                out += " k" + std::to_string(record->kind);
            }
            out += node.checked ? (*node.checked ? " +" : " -") : "";
            out += "\n";
            for (const auto& child : node.children) {
                self(self, *child, depth + 1);
            }
        };
        for (const auto& node : model.Tree().children) {
            visit(visit, *node, 0);
        }
        return out;
    }

    SrcTreeItem* Find(const std::string& path)
    {
        SrcTreeItem* node = &model.Tree();
        std::size_t start = 0;
        while (node && start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, end - start);
            const auto found = std::find_if(node->children.begin(), node->children.end(),
                                            [&](const auto& child) { return child->text == part; });
            node = found == node->children.end() ? nullptr : found->get();
            start = end + 1;
        }
        EXPECT_NE(node, nullptr) << path;
        return node;
    }

    GroupsRoot root;
    std::map<std::string, int> types;
    CEventGroups& groups = root.groups;
    CConningDisplay display{96};
    CConningTreeModel model{&display, &root.dispatcher, &groups};
    CChannel channel;
};

// Indicators and disabled groups list the event groups' branches with the bound source checked; labels
// never appear; the top level is sorted by text.
TEST_F(ConningTreeModelTest, GroupingOffListsEachMemberWithItsSources)
{
    Add(Block("Heading", {{"HDT_TH", ""}}))->SetEventRef(Source(410, 2, "HDT_TH")->GetAddress());
    Add(Block("Caption", {}, kKindText));
    AddEngines(0);
    Model();
    EXPECT_EQ(Dump(), "Engines (grouping disabled) [10] k2\n"
                      "  Speed [2] k0\n"
                      "    Shaft 1 speed [6]\n"
                      "      [420] ENGINE :: [1] Port [1] -\n"
                      "      [420] ENGINE :: [2] Starboard [1] -\n"
                      "  Shaft 1 [2] k0\n"
                      "    Shaft 1 speed [6]\n"
                      "      [420] ENGINE :: [1] Port [1] -\n"
                      "      [420] ENGINE :: [2] Starboard [1] -\n"
                      "  Shaft 2 [2] k0\n"
                      "    Shaft 2 speed [6]\n"
                      "      [420] ENGINE :: [1] Port [1] -\n"
                      "  Alarm [2] k0\n"
                      "    Alarm [6]\n"
                      "      [420] ENGINE :: [1] Port [1] -\n"
                      "      [420] ENGINE :: [2] Starboard [1] -\n"
                      "Heading [2] k0\n"
                      "  True heading [6]\n"
                      "    [410] GYRO :: [1] Gyro 1 [1] -\n"
                      "    [410] GYRO :: [2] Gyro 2 [0] +\n");
}

// With grouping enabled the group offers one candidate per main and sub source its members' types
// come from; below the chosen one each INDICATOR member lists its types, the AND node each base type
// once (checked when any of its members is bound) and the OR node each type; the others are greyed.
TEST_F(ConningTreeModelTest, GroupingOnMergesCandidatesAndListsABaseTypeOnce)
{
    CConningIndicators* engines = AddEngines(1);
    engines->SetEventRef(Source(420, 1, "RPM1_I")->GetAddress());
    display.FindByName("Shaft 2")->SetEventRef(Source(420, 1, "RPM2_I")->GetAddress());
    Model();
    EXPECT_EQ(Dump(), "Engines (grouping enabled) [9] k1\n"
                      "  [420] ENGINE :: [1] Port [0] k3 +\n"
                      "    Speed [12] k4\n"
                      "      Shaft 1 speed [1] k5 -\n"
                      "    Both shafts [12]\n"
                      "      Shaft speed [0] k6 +\n"
                      "    Any alarm [12]\n"
                      "      Alarm [1] k7 -\n"
                      "  [420] ENGINE :: [2] Starboard [1] k3 -\n"
                      "    Speed [12] k4\n"
                      "      Shaft 1 speed [11] k5 -\n"
                      "    Both shafts [12]\n"
                      "      Shaft speed [11] k6 -\n"
                      "    Any alarm [12]\n"
                      "      Alarm [11] k7 -\n");
    EXPECT_TRUE(model.Tree().children[0]->children[0]->expanded);
    EXPECT_FALSE(model.Tree().children[0]->children[1]->expanded);
}

// At most one source stays checked below an indicator; apply binds the checked one and attaches the
// channel to it alone.
TEST_F(ConningTreeModelTest, OneCheckedLeafPerIndicator)
{
    CConningIndicators* heading = Add(Block("Heading", {{"HDT_TH", ""}, {"HDG_TH", ""}}));
    heading->SetEventRef(Source(410, 1, "HDT_TH")->GetAddress());
    Model();
    const char* hdt1 = "Heading/True heading/[410] GYRO :: [1] Gyro 1";
    const char* hdt2 = "Heading/True heading/[410] GYRO :: [2] Gyro 2";
    const char* hdg = "Heading/Magnetic heading/[410] GYRO :: [1] Gyro 1";
    EXPECT_EQ(model.Toggle(Find("Heading/True heading")), CConningTreeModel::Toggled::Nothing);
    EXPECT_EQ(model.Toggle(Find(hdt2)), CConningTreeModel::Toggled::Checks);
    EXPECT_EQ(Find(hdt1)->checked, false);
    EXPECT_EQ(Find(hdt1)->image, CConningTreeModel::kImageUnchecked);
    model.Toggle(Find(hdg));
    EXPECT_EQ(Find(hdt2)->checked, false);
    EXPECT_EQ(Find(hdg)->checked, true);
    EXPECT_EQ(Find(hdg)->image, CConningTreeModel::kImageChecked);

    model.Apply(channel);
    CESrc* bound = Source(410, 1, "HDG_TH");
    EXPECT_EQ(heading->GetEventRef(), bound->GetAddress());
    EXPECT_EQ(channel.GetEvents(), std::vector<CESrc*>{bound});
    EXPECT_TRUE(bound->HasChannel(&channel));
    model.Toggle(Find(hdg));
    model.Apply(channel);
    EXPECT_EQ(heading->GetEventRef(), CSourceAddress());
    EXPECT_TRUE(channel.GetEvents().empty());
    EXPECT_FALSE(bound->HasChannel(&channel));
}

// A group bound to none of its candidates shows them all unchecked with greyed leaves, which do not
// toggle; checking a candidate checks each child's first leaf, and checking another releases the
// first. Apply binds the group to the checked candidate and each member through its leaf.
TEST_F(ConningTreeModelTest, OneCandidatePerGroupAndLeavesOfAnUncheckedOneAreInert)
{
    CConningIndicators* engines = AddEngines(1);
    Model();
    const std::string port = "Engines (grouping enabled)/[420] ENGINE :: [1] Port";
    const std::string starboard = "Engines (grouping enabled)/[420] ENGINE :: [2] Starboard";
    EXPECT_EQ(Find(port)->checked, false);
    EXPECT_EQ(Find(port + "/Speed/Shaft 1 speed")->image, CConningTreeModel::kImageGreyed);
    EXPECT_EQ(model.Toggle(Find(port + "/Speed/Shaft 1 speed")), CConningTreeModel::Toggled::Nothing);
    EXPECT_EQ(Find(port + "/Speed/Shaft 1 speed")->image, CConningTreeModel::kImageGreyed);
    EXPECT_EQ(model.Toggle(Find(port + "/Speed")), CConningTreeModel::Toggled::Nothing);

    model.Toggle(Find(starboard));
    EXPECT_EQ(Find(starboard + "/Any alarm/Alarm")->checked, true);
    model.Toggle(Find(port));
    EXPECT_EQ(Find(starboard)->checked, false);
    EXPECT_FALSE(Find(starboard)->expanded);
    EXPECT_EQ(Find(starboard + "/Any alarm/Alarm")->image, CConningTreeModel::kImageGreyed);
    EXPECT_EQ(Find(port + "/Both shafts/Shaft speed")->checked, true);
    model.Toggle(Find(port + "/Any alarm/Alarm"));
    EXPECT_EQ(Find(port + "/Any alarm/Alarm")->checked, false);

    model.Apply(channel);
    EXPECT_EQ(engines->GetEventRef().subSource, 1);
    EXPECT_EQ(display.FindByName("Speed")->GetEventRef(), Source(420, 1, "RPM1_I")->GetAddress());
    EXPECT_EQ(display.FindByName("Shaft 1")->GetEventRef(), Source(420, 1, "RPM1_I")->GetAddress());
    EXPECT_EQ(display.FindByName("Shaft 2")->GetEventRef(), Source(420, 1, "RPM2_I")->GetAddress());
    EXPECT_EQ(display.FindByName("Alarm")->GetEventRef(), CSourceAddress());
    EXPECT_EQ(channel.GetEvents(), (std::vector<CESrc*>{Source(420, 1, "RPM1_I"), Source(420, 1, "RPM2_I")}));
}

// Toggling a group's grouping rebuilds its node the other way; only apply writes it into GROUP MODE,
// and the next start works with GROUP MODE again.
TEST_F(ConningTreeModelTest, GroupingTurnsOnlyWithApply)
{
    CConningIndicators* engines = AddEngines(1);
    Model();
    EXPECT_EQ(model.Toggle(Find("Engines (grouping enabled)")), CConningTreeModel::Toggled::Grouping);
    EXPECT_EQ(model.GetRememberedGroup(), engines);
    model.Build();
    EXPECT_EQ(model.FindTopLevel(engines)->text, "Engines (grouping disabled)");
    EXPECT_EQ(engines->GetGroupMembers()->GetGroupMode(), 1);
    model.ResetGrouping();
    model.Build();
    EXPECT_EQ(model.FindTopLevel(engines)->text, "Engines (grouping enabled)");
    model.Toggle(Find("Engines (grouping enabled)"));
    model.Build();
    model.Apply(channel);
    EXPECT_EQ(engines->GetGroupMembers()->GetGroupMode(), 0);
}

// Shown in part (the indicator dialog), apply detaches only the sources of the page's types that no
// other indicator of the display is bound to by type.
TEST_F(ConningTreeModelTest, PartialApplyKeepsASourceAnotherIndicatorUsesByType)
{
    CConningIndicators* heading = Add(Block("Heading", {{"HDT_TH", ""}, {"HDG_TH", ""}}));
    CConningIndicators* repeater = Add(Block("Repeater", {{"HDT_TH", ""}}));
    heading->SetEventRef(Source(410, 1, "HDG_TH")->GetAddress());
    repeater->SetEventRef(Source(410, 2, "HDT_TH")->GetAddress());
    for (CESrc* source : {Source(410, 1, "HDG_TH"), Source(410, 2, "HDT_TH")}) {
        channel.AddEventSource(source);
        source->AttachChannel(&channel);
    }
    model.AddIndicators({heading});
    model.Build();
    EXPECT_FALSE(model.ShowsWholeDisplay());
    model.Toggle(Find("Heading/True heading/[410] GYRO :: [1] Gyro 1"));
    model.Apply(channel);
    EXPECT_EQ(heading->GetEventRef(), Source(410, 1, "HDT_TH")->GetAddress());
    EXPECT_EQ(repeater->GetEventRef(), Source(410, 2, "HDT_TH")->GetAddress());
    EXPECT_EQ(channel.GetEvents(), (std::vector<CESrc*>{Source(410, 2, "HDT_TH"), Source(410, 1, "HDT_TH")}));
    EXPECT_FALSE(Source(410, 1, "HDG_TH")->HasChannel(&channel));
}

QTreeWidgetItem* ItemNamed(QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// The page shows the tree: a click on an item's icon or the space key toggles it; a group's grouping
// hides the tree, which comes back after the rebuild delay with the group selected.
TEST_F(ConningTreeModelTest, ThePageTogglesByIconAndSpaceAndRebuildsAfterItsDelay)
{
    AddEngines(1);
    Add(Block("Heading", {{"HDT_TH", ""}}))->SetEventRef(Source(410, 1, "HDT_TH")->GetAddress());
    DisplayChannel composite(display);
    CPropConningView page;
    page.SetChannel(&composite);
    page.AddDisplayIndicators();
    page.show();
    QTreeWidget& tree = *page.GetTree();
    EXPECT_EQ(tree.objectName(), "1070");
    ASSERT_EQ(tree.topLevelItemCount(), 2);

    QTreeWidgetItem* gyro2 = ItemNamed(tree, "[410] GYRO :: [2] Gyro 2");
    ASSERT_NE(gyro2, nullptr);
    tree.setCurrentItem(gyro2);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&tree, &space);
    EXPECT_EQ(page.NodeOf(gyro2)->checked, true);
    EXPECT_EQ(page.NodeOf(ItemNamed(tree, "[410] GYRO :: [1] Gyro 1"))->checked, false);

    tree.scrollToItem(tree.topLevelItem(0));
    const QRect rect = tree.visualItemRect(tree.topLevelItem(0));
    const auto click = [&](QPoint point) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point),
                          tree.viewport()->mapToGlobal(QPointF(point)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &press);
    };
    click(rect.center() + QPoint(rect.width() / 4, 0)); // on the text: nothing
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Engines (grouping enabled)");
    click(QPoint(rect.left() + 4, rect.center().y()));
    EXPECT_FALSE(tree.isVisible());
    ASSERT_TRUE(WaitUntil([&] { return tree.isVisible(); }));
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "Engines (grouping disabled)");
}

// Embedded in the indicator dialog, selecting a member of a disabled group shows that member.
TEST_F(ConningTreeModelTest, ASelectedMemberBecomesTheIndicatorDialogsOwn)
{
    CConningIndicators* engines = AddEngines(0);
    DisplayChannel composite(display);
    CConningIndProp dialog(engines, &composite);
    dialog.show();
    EXPECT_EQ(dialog.GetIndicator(), engines);
    QTreeWidget& tree = *dialog.GetPage()->GetTree();
    tree.setCurrentItem(ItemNamed(tree, "Shaft 1 speed"));
    EXPECT_EQ(dialog.GetIndicator(), display.FindByName("Speed"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1013")->text(), "Speed");
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_EQ(dialog.GetIndicator(), engines);
    dialog.reject();
}

} // namespace
