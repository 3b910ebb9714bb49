/*
 * Arranges the range fields, source tree and choice buttons of the base class into the setup
 * window for the static graph. It adds no settings of its own; its one change in behaviour is that
 * a click handled by TakeReverse takes every field.
 */
#include "dialogs/playback/dlg_static_mode_start.h"

#include "dialogs/checked_source_tree.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDlgStaticModeStart::CDlgStaticModeStart(CTimeValue dataStart, CTimeValue dataEnd, CTimeValue visibleStart,
                                         CTimeValue visibleEnd, QWidget* parent)
    : CRangeSourcesDialog(kDialogId, "Graph window setup", dataStart, dataEnd, visibleStart, visibleEnd, true,
                          parent)
{
    QGridLayout* times = MakeRangeFields(Qt::Horizontal);
    // The tree, the reverse box and the clear button used below come from the base class, so this
    // call precedes their placing.
    MakeSourceChoice();
    QPushButton* help = MakeButton(kHelpId, "Help");
    help->hide();

    auto* choice = new QHBoxLayout;
    choice->addWidget(m_reverseBox);
    choice->addStretch();
    choice->addWidget(m_clear);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addLayout(MakeOkCancel());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(times);
    layout->addWidget(MakeLabel("Select control data to be loaded in static mode:"));
    layout->addWidget(m_tree, 1);
    layout->addLayout(choice);
    layout->addLayout(buttons);
}

// Every field is taken, so a range outside the bounds is said at once.
void CDlgStaticModeStart::TakeReverse()
{
    UpdateData(true);
}
