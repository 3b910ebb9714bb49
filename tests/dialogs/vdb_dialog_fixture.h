#pragma once

#include "core/izennorith.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/fake_vdb_list.h"

#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A root whose VDB list and current VDB are the test's, with scripted message boxes.
class VdbDialogTest : public testing::Test
{
protected:
    VdbDialogTest()
    {
        root.vdbList = &vdbs;
        root.vdb = &vdb;
        SetZennorith(&root);
    }
    ~VdbDialogTest() override { SetZennorith(nullptr); }

    // The texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : boxes.boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }

    static std::vector<std::string> Column(const QTreeWidget& list, int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            texts.push_back(list.topLevelItem(i)->text(column).toStdString());
        }
        return texts;
    }

    FakeUserInterface boxes;
    FakeRoot root;
    FakeVdbList vdbs;
    FakeVdb vdb;
};
