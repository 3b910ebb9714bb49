/*
 * Exercises the table of view classes, which starts with 13 built-in rows and grows as further
 * rows are registered. A row is found by its key, its index doubles as its id, and a window is
 * made by the factory that was set for the row's key. Index 0, the "NULL" row, is also the answer
 * when a key is not found or a registration is refused.
 */
#include "core/view_classes.h"

#include <gtest/gtest.h>

namespace {

VIEW_CLASS_INFO Row(const std::string& key, int kind = VIEW_KIND_TEXT)
{
    // The leading 0 is the id: a new row has to come without one, and the table gives it its
    // index.
    return {0, key, key + " caption", false, kind, false};
}

} // namespace

TEST(ViewClasses, BuiltInRows)
{
    struct Expected
    {
        const char* key;
        const char* caption;
        bool scaled;
        int kind;
        bool noZoom;
    };
    // The order is part of the check, since the index is the id; later tests rely on GRAPH being 2
    // and TEXT being 4.
    const Expected rows[] = {
        {"NULL", "NULL", true, 4, true},
        {"PICTURE", "Picture", false, 1, false},
        {"GRAPH", "Graph", true, 2, true},
        {"SWITCH", "Switches", false, 3, false},
        {"TEXT", "Text", true, 4, true},
        {"STRINGS", "Strings view", false, 11, false},
        {"VALUES", "Value view", false, 11, false},
        {"MESSAGES", "Messages", true, 4, true},
        {"EXTRA", "Value & switch view", false, 11, false},
        {"MULTY_G", "Multy channels graph view", true, 9, true},
        {"DIGITEX", "Digital data view", false, 11, false},
        {"DIGIT", "Digit", false, 11, false},
        {"CONNING", "Composite display", false, 12, false},
    };
    CViewClasses views;
    ASSERT_EQ(views.GetCount(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(views.GetId(i), i);
        EXPECT_STREQ(views.GetKey(i), rows[i].key);
        EXPECT_STREQ(views.GetCaption(i), rows[i].caption);
        EXPECT_EQ(views.IsScaled(i), rows[i].scaled);
        EXPECT_EQ(views.GetKind(i), rows[i].kind);
        EXPECT_EQ(views.HasNoZoom(i), rows[i].noZoom);
        EXPECT_EQ(views.FindByKey(rows[i].key), i);
    }
}

TEST(ViewClasses, LookupIsExactAndFallsBackToNull)
{
    CViewClasses views;
    EXPECT_EQ(views.FindByKey("picture"), 0);
    EXPECT_EQ(views.FindByKey("NOPE"), 0);
}

TEST(ViewClasses, RegisterAppendsOrReturnsTheExistingRow)
{
    CViewClasses views;
    const int pxovq = views.RegisterViewClass(Row("PXOVQ"));
    EXPECT_EQ(pxovq, 13);
    EXPECT_EQ(views.GetId(pxovq), 13);
    EXPECT_EQ(views.RegisterViewClass(Row("PXOVQ", VIEW_KIND_MAP)), pxovq);
    // The second registration asked for another kind, yet the first row stands as it was.
    EXPECT_EQ(views.GetKind(pxovq), VIEW_KIND_TEXT);
    EXPECT_EQ(views.RegisterViewClass(Row("GRAPH")), 2);

    VIEW_CLASS_INFO withId = Row("OTHER");
    withId.id = 3;
    // A row that brings its own id is refused with 0 and not appended, so the count below covers
    // the 13 rows and PXOVQ.
    EXPECT_EQ(views.RegisterViewClass(withId), 0);
    EXPECT_EQ(views.GetCount(), 14);

    // "NULL" has id 0 and so is never matched: a second row of that key is appended.
    EXPECT_EQ(views.RegisterViewClass(Row("NULL")), 14);
    EXPECT_EQ(views.FindByKey("NULL"), 0);
}

TEST(ViewClasses, GrowthKeepsIndexesAndKeys)
{
    CViewClasses views;
    // The pointer is kept across thirty additions and compared by address below, so key texts must
    // stay where they are when the table grows.
    const char* graphKey = views.GetKey(2);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(views.RegisterViewClass(Row("K" + std::to_string(i))), 13 + i);
    }
    EXPECT_EQ(views.GetCount(), 43);
    EXPECT_EQ(views.GetKey(2), graphKey);
    EXPECT_EQ(views.FindByKey("GRAPH"), 2);
    EXPECT_EQ(views.FindByKey("K29"), 42);
}

TEST(ViewClasses, WindowsComeFromTheFactoryOfTheRowsKey)
{
    CViewClasses views;
    // These addresses are made up and must not be dereferenced; they are only passed along and
    // compared.
    auto* const window = reinterpret_cast<QWidget*>(0x2000);
    auto* const parent = reinterpret_cast<QWidget*>(0x3000);
    int askedRow = -1;
    views.SetViewFactory("TEXT", [&](CChannel*, int row, QWidget* p) {
        askedRow = row;
        return p == parent ? window : nullptr;
    });

    QWidget* made = nullptr;
    EXPECT_TRUE(views.CreateView(nullptr, 4, parent, made));
    EXPECT_EQ(made, window);
    EXPECT_EQ(askedRow, 4);

    // The factory returns null for a null parent. The window left in made by the previous call
    // must be cleared, not merely reported as a failure.
    EXPECT_FALSE(views.CreateView(nullptr, 4, nullptr, made));
    EXPECT_EQ(made, nullptr);
    // "DIGIT" has no window class: no window is ever made for it.
    EXPECT_FALSE(views.CreateView(nullptr, views.FindByKey("DIGIT"), parent, made));
    EXPECT_EQ(made, nullptr);
}
