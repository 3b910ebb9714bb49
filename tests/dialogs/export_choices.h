#pragma once

#include "support/fake_user_interface.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The commands that write outside the VDB, and what their dialogs need chosen before OK ends them.

constexpr int kExportVdb = 32844;
constexpr int kExportConfiguration = 32980;
constexpr int kExportEvents = 32957;
constexpr int kPlayToFile = 32935;

inline QLineEdit& Edit(QDialog& dialog, int id)
{
    return *dialog.findChild<QLineEdit*>(QString::number(id));
}

// The texts of the boxes shown since `seen`, which then counts them too.
inline std::vector<std::string> BoxesSince(const FakeUserInterface& ui, std::size_t& seen)
{
    std::vector<std::string> texts;
    for (; seen < ui.boxes.size(); ++seen) {
        texts.push_back(ui.boxes[seen].text);
    }
    return texts;
}

inline QTreeWidget& SourceTree(QDialog& dialog)
{
    return *dialog.findChild<QTreeWidget*>("1070");
}

// The events export: the first sentence ticked.
inline void TickFirstSentence(QDialog& dialog)
{
    for (QTreeWidgetItemIterator it(&SourceTree(dialog)); *it; ++it) {
        if ((*it)->data(0, Qt::CheckStateRole).isValid()) {
            (*it)->setCheckState(0, Qt::Checked);
            return;
        }
    }
    ADD_FAILURE() << "no sentence to tick";
}

// The unsupported-data export: every source listed, and the first one that OK takes chosen.
inline void ChooseFirstSource(QDialog& dialog)
{
    dialog.findChild<QCheckBox*>("1268")->click();
    QTreeWidget& tree = SourceTree(dialog);
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        tree.setCurrentItem(*it);
        if (dialog.findChild<QWidget*>("1")->isEnabled()) {
            return;
        }
    }
    ADD_FAILURE() << "no source to choose";
}
