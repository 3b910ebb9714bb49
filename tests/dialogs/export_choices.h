#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

// What the text exports' dialogs need chosen before OK ends them.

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
