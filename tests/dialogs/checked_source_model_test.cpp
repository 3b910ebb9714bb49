/*
 * Checks that a tick belongs to a source rather than to a tree item, so that it survives turning
 * the tree round. The fixture fills a dispatcher with four sources and files them in groups. The
 * model builds its tree from both, and the tests tick through Toggle or SetList and read the
 * result from the items and from GetList. In the plain tree a source is found by its own pointer,
 * in the reversed tree through the group members that refer to it. One test drives the widget
 * itself with mouse and key events.
 */
#include "dialogs/checked_source_model.h"
#include "dialogs/checked_source_tree.h"

#include "core/source_address.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_item_tree_text.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_test_types.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using Sources = std::vector<CESrc*>;

// Searches depth first and compares pointers; the item passed in is not tested itself. Null means
// that the element has no item, which the text source's check relies on.
SrcTreeItem* FindItem(const SrcTreeItem& item, const CDispEl* data)
{
    for (const auto& child : item.children) {
        if (child->data == data) {
            return child.get();
        }
        if (SrcTreeItem* found = FindItem(*child, data)) {
            return found;
        }
    }
    return nullptr;
}

// Every item of the reversed tree that stands for the source, in tree order.
void FindMembers(const SrcTreeItem& item, const CESrc* source, std::vector<SrcTreeItem*>& found)
{
    for (const auto& child : item.children) {
        // Data may be null, and only a group member may be cast to CEXSrc, so both tests must come
        // before the cast.
        if (child->data && child->data->GetKind() == CDispEl::KindGroupMember &&
            static_cast<const CEXSrc*>(child->data)->GetSource() == source) {
            found.push_back(child.get());
        }
        FindMembers(*child, source, found);
    }
}

// The pointers belong to the model's tree. They come in the order shown, so front() is the
// uppermost member and back() the lowest.
std::vector<SrcTreeItem*> Members(const CCheckedSourceModel& model, const CESrc* source)
{
    std::vector<SrcTreeItem*> found;
    FindMembers(model.Tree(), source, found);
    return found;
}

class CheckedSourceModel : public testing::Test
{
protected:
    void SetUp() override
    {
        dispatcher.SetMainName(20, "Radar");
        dispatcher.SetSubName(20, 1, "RA");
        dispatcher.SetSubName(20, 2, "RB");
        // An address is main, sub, index and event type. Index 0 puts the event directly under its
        // sub source; index 3 adds a level between, which is the parent named "Aft" below.
        heading = dispatcher.GetOrCreateEventSource({20, 1, 0, types.hdgTh});
        aftHeading = dispatcher.GetOrCreateEventSource({20, 2, 3, types.hdgTh});
        aftHeading->GetParent()->SetName("Aft");
        alarm = dispatcher.GetOrCreateEventSource({20, 1, 0, types.alrInd});
        text = dispatcher.GetOrCreateEventSource({20, 0, 0, types.txt});
        // The groups were constructed while the dispatcher had no sources, so they are rebuilt
        // once the sources exist. The reversed tree needs them.
        groups.Rebuild();
    }

    SrcTreeItem& Item(const CDispEl* data)
    {
        SrcTreeItem* item = FindItem(model.Tree(), data);
        EXPECT_NE(item, nullptr);
        return *item;
    }

    // The order of these four matters: each takes the address of members above it, so they must be
    // constructed in this order and destroyed in the reverse one.
    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    CEventGroups groups{&dispatcher};
    CCheckedSourceModel model{&dispatcher, &groups};
    CESrc* heading = nullptr;
    CESrc* aftHeading = nullptr;
    CESrc* alarm = nullptr;
    CESrc* text = nullptr;
};

TEST_F(CheckedSourceModel, TheListTicksItsSourcesAndOnlyValueSourcesAreShown)
{
    // The list is set before there is a tree; Fill then ticks the items of the sources it names.
    model.SetList({alarm});
    model.Fill(false);
    // Only events have a box. The plus stands on the ticked alarm and on the two items above it,
    // not on the RB branch, where nothing is ticked.
    EXPECT_EQ(ItemTreeLines(model.Tree()),
              (Lines{"[20] Radar #3 +", "  [1] RA #4 +", "    Alarm indicator #0 [x] +", "    Heading #1 [ ]",
                     "  [2] RB #4", "    Aft #5", "      Heading #1 [ ]"}));
    EXPECT_TRUE(model.HasSelection());
    EXPECT_EQ(FindItem(model.Tree(), text), nullptr);
}

TEST_F(CheckedSourceModel, TicksCollectInTreeOrderWhateverTheOrderOfTicking)
{
    model.Fill(false);
    EXPECT_FALSE(model.HasSelection());
    EXPECT_TRUE(model.Toggle(Item(aftHeading)));
    EXPECT_TRUE(model.Toggle(Item(heading)));
    EXPECT_TRUE(model.Toggle(Item(alarm)));
    // Ticked as aftHeading, heading, alarm, but listed as the tree runs: Alarm before Heading
    // under RA, then RB's heading. Toggle alone brings the list up to date.
    EXPECT_EQ(model.GetList(), (Sources{alarm, heading, aftHeading}));
    EXPECT_TRUE(model.Toggle(Item(heading)));
    EXPECT_EQ(model.GetList(), (Sources{alarm, aftHeading}));
    EXPECT_EQ(Item(heading).image, SrcTreeItem::ImageEmptyBox);
    EXPECT_EQ(Item(alarm).image, SrcTreeItem::ImageTicked);

    // Main sources, sub sources and indexes carry no tick.
    for (const CDispEl* element : {static_cast<const CDispEl*>(dispatcher.FindMain(20)),
                                   static_cast<const CDispEl*>(dispatcher.FindSub(20, 1)),
                                   static_cast<const CDispEl*>(aftHeading->GetParent())}) {
        // The elements differ in static type, so each is cast to the base to give the braced list
        // one type. Toggle reports a refusal by returning false.
        EXPECT_FALSE(model.Toggle(Item(element)));
    }
    EXPECT_EQ(model.GetList(), (Sources{alarm, aftHeading}));
}

TEST_F(CheckedSourceModel, TicksOutliveTheReverseToggleBothWays)
{
    model.Fill(false);
    model.Toggle(Item(heading));
    model.Reverse(true);
    EXPECT_TRUE(model.IsReversed());
    // The heading is filed under two groups; both of its members are ticked, the list holds it once.
    const std::vector<SrcTreeItem*> members = Members(model, heading);
    ASSERT_EQ(members.size(), 2u);
    for (const SrcTreeItem* member : members) {
        EXPECT_EQ(member->checked, true);
    }
    // Two ticked members now stand for one source, the case in which collecting could enter it
    // twice.
    model.Collect();
    EXPECT_EQ(model.GetList(), Sources{heading});

    model.Reverse(false);
    EXPECT_EQ(Item(heading).checked, true);
    EXPECT_EQ(Item(aftHeading).checked, false);
    EXPECT_EQ(model.GetList(), Sources{heading});
}

TEST_F(CheckedSourceModel, AMemberTickedInTheReversedTreeTicksEveryMemberOfItsSource)
{
    model.Fill(true);
    // aftHeading has the same event type as heading, so it too is filed under two groups.
    std::vector<SrcTreeItem*> members = Members(model, aftHeading);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_TRUE(model.Toggle(*members.back()));
    for (const SrcTreeItem* member : Members(model, aftHeading)) {
        EXPECT_EQ(member->checked, true);
        EXPECT_EQ(member->image, SrcTreeItem::ImageTicked);
    }
    for (const SrcTreeItem* member : Members(model, heading)) {
        EXPECT_EQ(member->checked, false);
    }
    EXPECT_EQ(model.GetList(), Sources{aftHeading});
    model.Toggle(*Members(model, alarm).front());
    EXPECT_EQ(model.GetList(), (Sources{aftHeading, alarm})); // Position comes before Alarms

    // The tick was set through the last member and is taken away through the first. The vector is
    // still the one fetched before the toggles, so Toggle must not rebuild the tree.
    EXPECT_TRUE(model.Toggle(*members.front()));
    for (const SrcTreeItem* member : Members(model, aftHeading)) {
        EXPECT_EQ(member->checked, false);
    }
    EXPECT_EQ(model.GetList(), Sources{alarm});
    // A group or type item is no member.
    EXPECT_FALSE(model.Toggle(*model.Tree().children.front()));
}

TEST_F(CheckedSourceModel, ClearingUnticksEverySourceOfTheTreeShown)
{
    model.SetList({heading, alarm});
    model.Fill(true);
    model.Clear();
    EXPECT_FALSE(model.HasSelection());
    EXPECT_TRUE(model.IsReversed());
    for (const CESrc* source : {heading, aftHeading, alarm}) {
        for (const SrcTreeItem* member : Members(model, source)) {
            EXPECT_EQ(member->checked, false);
        }
    }
    // Collecting again shows that the items' own ticks are gone, since one left behind would put
    // its source back in the list.
    model.Collect();
    EXPECT_TRUE(model.GetList().empty());
}

TEST_F(CheckedSourceModel, ItemsAreReachedByTheirRows)
{
    model.Fill(false);
    // Each number is a row one level further down: {0, 1, 0} is Radar, RB, Aft. Radar has only
    // rows 0 and 1, so {0, 2} gives null, as do a negative row and an empty path.
    EXPECT_EQ(model.ItemAt({0, 1, 0})->data, aftHeading->GetParent());
    EXPECT_EQ(model.ItemAt({0, 0, 1})->data, heading);
    EXPECT_EQ(model.ItemAt({0, 1, 0, 0})->data, aftHeading);
    EXPECT_EQ(model.ItemAt({0, 2}), nullptr);
    EXPECT_EQ(model.ItemAt({-1}), nullptr);
    EXPECT_EQ(model.ItemAt({}), nullptr);
}

// The tree as the dialogs show it, with the rectangle of an item's box.
class BoxedTree : public CCheckedSourceTree
{
public:
    using CCheckedSourceTree::CCheckedSourceTree;

    QTreeWidgetItem* Find(const CDispEl* element, int nth = 0)
    {
        for (QTreeWidgetItemIterator it(this); *it; ++it) {
            const CDispEl* data =
                reinterpret_cast<const CDispEl*>((*it)->data(0, Qt::UserRole).value<quintptr>());
            const bool member = data && data->GetKind() == CDispEl::KindGroupMember &&
                                static_cast<const CEXSrc*>(data)->GetSource() == element;
            // nth is counted down only on a match, because && stops before it otherwise. With nth
            // = 1 the first match lowers it to 0 and the second is returned.
            if ((data == element || member) && nth-- == 0) {
                return *it;
            }
        }
        return nullptr;
    }

    QRect BoxRect(QTreeWidgetItem* item)
    {
        // The style places the box according to the option's features and text, so both are filled
        // in before it is asked.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(item);
        option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item->text(0);
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    }

    void Click(QTreeWidgetItem* item, QPoint at)
    {
        scrollToItem(item);
        const QPoint global = viewport()->mapToGlobal(at);
        // Qt reports the buttons still held after the event, so the release carries none. Mouse
        // events go to the viewport, keys to the tree itself.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport(), &event);
        }
    }

    void Space()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(this, &press);
    }
};

TEST_F(CheckedSourceModel, TheTreeTicksByItsBoxOrTheSpaceKeyAndShowsTheModelsTicks)
{
    BoxedTree tree(&dispatcher, &groups, nullptr);
    tree.resize(400, 300);
    tree.show();
    std::vector<bool> changes;
    QObject::connect(&tree, &CCheckedSourceTree::ListChanged, [&](bool any) { changes.push_back(any); });
    tree.Fill(false);
    // Fill reports once, with false as nothing is ticked. Clearing the record leaves only what the
    // clicks cause.
    EXPECT_EQ(changes, std::vector<bool>{false});
    changes.clear();

    QTreeWidgetItem* item = tree.Find(heading);
    ASSERT_NE(item, nullptr);
    // An item in a collapsed branch has no valid rectangle, so the tree is expanded before the box
    // is measured.
    tree.expandAll();
    const QRect box = tree.BoxRect(item);
    tree.Click(item, QPoint(box.right() + 40, box.center().y())); // on the text: no tick
    EXPECT_EQ(item->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(changes.empty());
    tree.Click(item, box.center());
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(tree.Model().GetList(), Sources{heading});

    // Reversed, the heading's two members are ticked; the space key unticks both.
    tree.Reverse(true);
    tree.expandAll();
    QTreeWidgetItem* first = tree.Find(heading);
    QTreeWidgetItem* second = tree.Find(heading, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->checkState(0), Qt::Checked);
    EXPECT_EQ(second->checkState(0), Qt::Checked);
    tree.setCurrentItem(second);
    // The key acts on the current item, the second member; the first must lose its tick along with
    // it.
    tree.Space();
    EXPECT_EQ(first->checkState(0), Qt::Unchecked);
    EXPECT_EQ(second->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(tree.Collect().empty());
}

TEST(CheckedSourceModelAlone, WithoutASourceTreeTheTreeStaysEmpty)
{
    // Without a dispatcher and groups, Fill and Reverse must leave the root without children
    // rather than fail.
    CCheckedSourceModel model(nullptr, nullptr);
    model.Fill(false);
    EXPECT_TRUE(model.Tree().children.empty());
    model.Reverse(true);
    EXPECT_TRUE(model.Tree().children.empty());
    EXPECT_FALSE(model.HasSelection());
}

} // namespace
