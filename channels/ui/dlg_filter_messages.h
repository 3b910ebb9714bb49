#pragma once

#include "channels/filter_lists.h"

#include <QDialog>

class CChannel;
class QListWidget;
struct CValueFilter;

// "Filter Messages" (dialog 354): which event types (left list, 1382) and index elements (right list,
// 1383) of a window's channel it shows. The caller sets channel, filter and list mask, runs it, and
// finds the filter rewritten after OK.
class CDlgFilterMessages : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgFilterMessages(QWidget* parent);

    CChannel* channel = nullptr;
    CValueFilter* filter = nullptr;
    // Bit 1 enables the right list and its buttons, bit 2 the left list and its buttons.
    int listMask = 3;
    // Titled for values ("Filter values", "AIS values").
    bool valuesMode = false;

    // Fills the lists from the channel and the filter; exec runs it first.
    void OnInitDialog();
    void accept() override;
    int exec() override;

private:
    QListWidget* m_typeList;
    QListWidget* m_indexList;
};
