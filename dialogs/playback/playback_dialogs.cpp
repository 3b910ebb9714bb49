/*
 * Runs the playback dialogs for callers that deal only in plain data structures. The modal calls
 * build their dialog on the stack under m_owner; those that carry data fill it before DoModal and
 * copy the results back only on IDOK, so a cancelled dialog leaves the caller's data as it was.
 * The dialog's result code is returned in either case. CreateFind differs: it hands out a hidden,
 * modeless window that outlives the call.
 */
#include "dialogs/app_dialogs.h"

#include "dialogs/playback/dlg_fast_mode_factor.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback/dlg_report_mode_continue.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/playback/dlg_source_prop.h"
#include "dialogs/playback/dlg_static_mode_start.h"
#include "dialogs/playback/dlg_step_mode_start.h"
#include "dialogs/playback/dlg_time_pos.h"
#include "dialogs/playback/dlg_time_range.h"
#include "platform/user_interface.h"

#include <memory>

// useLocale travels as 0 or 1 in the dialog's int field and comes back as a bool. A step below
// kMinStep is not handed to the dialog, but on OK the dialog's own step replaces it in data.
int CAppDialogs::ReportModeStart(DlgReportModeStartData& data)
{
    CDlgReportModeStart dialog(data.boundsStart, data.boundsEnd, data.rangeStart, data.rangeEnd, m_owner);
    dialog.m_events = data.events;
    dialog.m_fileName = data.fileName;
    dialog.m_locale = data.useLocale ? 1 : 0;
    // A report channel that never wrote keeps no step: the dialog's own 1 second stands.
    if (data.stepSeconds >= CDlgReportModeStart::kMinStep) {
        dialog.m_step = data.stepSeconds;
    }
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.rangeStart = dialog.m_visibleStart;
        data.rangeEnd = dialog.m_visibleEnd;
        data.events = dialog.m_events;
        data.fileName = dialog.m_fileName;
        data.useLocale = dialog.m_locale != 0;
        data.stepSeconds = dialog.m_step;
    }
    return result;
}

int CAppDialogs::ReportModeContinue(DlgReportModeContinueData& data)
{
    CDlgReportModeContinue dialog(m_owner);
    dialog.m_events = data.events;
    dialog.m_mode = data.reportMode;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.events = dialog.m_events;
        data.reportMode = dialog.m_mode;
    }
    return result;
}

// The starting point comes in as data.position and the answer goes out as data.time, so
// data.position still holds the old value after OK.
int CAppDialogs::TimePos(DlgTimePosData& data)
{
    CDlgTimePos dialog(data.dataStart, data.dataEnd, data.position, m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.time = dialog.m_position;
    }
    return result;
}

// visibleStart and visibleEnd are inputs only; the chosen interval comes back in rangeStart and
// rangeEnd.
int CAppDialogs::TimeRange(DlgTimeRangeData& data)
{
    CDlgTimeRange dialog(data.dataStart, data.dataEnd, data.visibleStart, data.visibleEnd, m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.rangeStart = dialog.m_visibleStart;
        data.rangeEnd = dialog.m_visibleEnd;
    }
    return result;
}

int CAppDialogs::FastModeFactor(DlgFastModeFactorData& data)
{
    CDlgFastModeFactor dialog(m_owner);
    dialog.m_factor = data.factor;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.factor = dialog.m_factor;
    }
    return result;
}

// data.choice uses the values of m_mode, 0 for time-based and 1 for source-based. The source goes
// in as initialSource and comes out as selectedSource, a plain pointer with no ownership passed.
int CAppDialogs::StepModeStart(DlgStepModeStartData& data)
{
    CDlgStepModeStart dialog(m_owner);
    dialog.m_mode = data.choice;
    dialog.m_stepSeconds = data.stepSeconds;
    dialog.SetInitialSource(data.initialSource);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.choice = dialog.m_mode;
        data.stepSeconds = dialog.m_stepSeconds;
        data.selectedSource = dialog.GetSelectedSource();
    }
    return result;
}

int CAppDialogs::StaticModeStart(DlgRangeData& data)
{
    CDlgStaticModeStart dialog(data.boundsStart, data.boundsEnd, data.rangeStart, data.rangeEnd, m_owner);
    dialog.m_events = data.events;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.rangeStart = dialog.m_visibleStart;
        data.rangeEnd = dialog.m_visibleEnd;
        data.events = dialog.m_events;
    }
    return result;
}

int CAppDialogs::SourceProp()
{
    CDlgSourceProp dialog(m_owner);
    return dialog.DoModal();
}

// The caller owns the window through the unique_ptr. Where owner is also its Qt parent, the window
// has to be destroyed before owner, since Qt deletes a widget's children along with it.
std::unique_ptr<QWidget> CAppDialogs::CreateFind(QWidget* owner)
{
    auto dialog = std::make_unique<CDlgFind>(owner);
    dialog->setModal(false);
    dialog->hide();
    return dialog;
}
