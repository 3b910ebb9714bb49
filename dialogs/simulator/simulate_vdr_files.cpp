/*
 * Runs the dialog that generates a simulated recording. The dialog's own fields and its seven
 * pages all edit one m_settings, which DoDataExchange fills and checks before a writer shared by
 * the whole program turns it into files. The writer reports to a progress object that points at
 * this dialog's bar only while a generation runs. The generation takes place within the button's
 * click, so the event loop waits until it ends.
 */
#include "dialogs/simulator/simulate_vdr_files.h"

#include "dialogs/control_exchange.h"
#include "dialogs/date_time_fields.h"
#include "dialogs/simulator/pp_error_event.h"
#include "dialogs/simulator/prop_simil_dbk.h"
#include "dialogs/simulator/prop_simul_alarms.h"
#include "dialogs/simulator/prop_simul_pxovq.h"
#include "dialogs/simulator/prop_simul_rpm.h"
#include "dialogs/simulator/prop_simul_xdrg.h"
#include "dialogs/simulator/prop_simul_xdrs.h"
#include "dialogs/typed_name.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The writer's progress goes to the dialog's own bar; everything else to the program's services.
class DialogProgress : public IZnrUserInterface
{
public:
    // Null disconnects the bar. The progress object outlives each dialog, so the methods that use
    // the bar allow for there being none.
    void SetBar(QProgressBar* bar) { m_bar = bar; }

    void BeginWaitCursor() override { Call(&IZnrUserInterface::BeginWaitCursor); }
    void EndWaitCursor() override { Call(&IZnrUserInterface::EndWaitCursor); }
    void SetStatusText(const std::string& text) override
    {
        if (IZnrUserInterface* ui = GetMessageBoxTarget()) {
            ui->SetStatusText(text);
        }
    }
    void SetStatusPane(int, const std::string&, const StatusPaneColors&) override {}
    void BeginProgress(int lower, int upper, const std::string&, const std::string&) override
    {
        if (m_bar) {
            m_bar->setRange(lower, upper);
            m_bar->setValue(lower);
            m_bar->repaint();
        }
    }
    // The bar keeps its last position.
    void EndProgress() override {}
    void SetProgressPos(int position) override
    {
        if (!m_bar) {
            return;
        }
        // Gives the whole percent of the range a value has reached, or 0 for an empty range. The
        // product is taken in 64 bits because a large position times 100 would overflow an int.
        // With a range of 0 to 5000, positions 100 and 149 both give 2 and need no repaint between
        // them, while 150 gives 3.
        const auto percent = [this](int value) {
            const qint64 span = qint64(m_bar->maximum()) - m_bar->minimum();
            return span > 0 ? (qint64(value) - m_bar->minimum()) * 100 / span : 0;
        };
        // This must be worked out before setValue, which replaces the old position it compares
        // with.
        const bool visibleStep = percent(position) != percent(m_bar->value());
        m_bar->setValue(position);
        // The writer keeps the event loop waiting: the bar paints itself as it moves.
        if (visibleStep) {
            m_bar->repaint();
        }
    }
    // Without a bar the 0 has no effect, as SetProgressPos returns at once. QProgressBar ignores a
    // value past its maximum, so a step too far leaves the bar where it was.
    void StepProgress(int n) override { SetProgressPos(m_bar ? m_bar->value() + n : 0); }
    void Idle() override {}
    ProgressCallback GetProgressCallback() override { return {}; }
    void SetCaption(const std::string&) override {}
    bool AddPage(int, const std::string&) override { return false; }
    bool RemovePage(int) override { return false; }
    void RemoveAllPages() override {}
    void SetActivePage(int, int) override {}
    void ShowPanes(bool) override {}
    // The leading :: picks the free function; without it the method would call itself without end.
    int ShowMessageBox(const MessageBoxRequest& request) override { return ::ShowMessageBox(request); }
    bool RunConfigWizard() override { return false; }

private:
    static void Call(void (IZnrUserInterface::*call)())
    {
        if (IZnrUserInterface* ui = GetMessageBoxTarget()) {
            (ui->*call)();
        }
    }

    QProgressBar* m_bar = nullptr;
};

// One writer while the program runs: each kind's walk over its channels goes on from one
// generation to the next.
struct ProgramWriter
{
    // The random numbers are seeded once, from the low 32 bits of the steady clock's count, when
    // the writer is first needed.
    ProgramWriter()
        : random(static_cast<std::uint32_t>(clock.Steady().count())), writer(clock, random, &progress)
    {}

    // The order of these members matters: they are built from top to bottom, the seed reads the
    // clock, and the writer is given the three before it.
    CSystemClock clock;
    CSimRandom random;
    DialogProgress progress;
    CSimulatedRecordingWriter writer;
};

ProgramWriter& Writer()
{
    // Built on the first call and kept until the program ends. The dialog's destructor calls this
    // too, so closing a dialog that generated nothing also builds it.
    static ProgramWriter writer;
    return writer;
}

CExtDateTimeCtrl* DateTime(QWidget* parent, int id)
{
    auto* control = new CExtDateTimeCtrl(parent);
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

CSimulateVDRFiles::CSimulateVDRFiles(QWidget* parent)
    : CZnrDialog(kDialogId, "Create ZNR Database", parent), m_sheet(new QTabWidget(this)),
      m_progress(new QProgressBar(this))
{
    // The exchange goes through the pages in this order, while the tabs below have their own:
    // index 5, the navigation page, becomes the second tab. Each page is handed its part of
    // m_settings, so changes made there reach the page at its next load.
    m_pages = {new CPropSimulAlarms(m_settings.alarms),    new CPropSimulRPM(m_settings.rpm),
               new CPropSimulXDRG(m_settings.xdrg),        new CPropSimulXDRS(m_settings.xdrs),
               new CPPErrorEvent(m_settings.errors),       new CPropSimilDBK(m_settings.navigation),
               new CPropSimulPXOVQ(m_settings.proprietary)};
    // The sheet owns the pages from the start, whether the dialog is ever shown or not.
    for (const int page : {0, 5, 1, 2, 3, 4, 6}) {
        m_sheet->addTab(m_pages[std::size_t(page)], m_pages[std::size_t(page)]->Caption());
    }
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel("Base name"), 0, 0);
    fields->addWidget(MakeEdit(kBaseNameId), 0, 1, 1, 3);
    fields->addWidget(MakeLabel("Location dir"), 1, 0);
    fields->addWidget(MakeEdit(kLocationId), 1, 1, 1, 2);
    fields->addWidget(MakeButton(kBrowseId, ">"), 1, 3);
    fields->addWidget(MakeLabel("Time period   from:"), 2, 0);
    fields->addWidget(DateTime(this, kPeriodStartId), 2, 1);
    fields->addWidget(MakeLabel("to:"), 2, 2);
    fields->addWidget(DateTime(this, kPeriodEndId), 2, 3);
    fields->addWidget(MakeLabel("Time interval, msec:"), 3, 0);
    fields->addWidget(MakeEdit(kTimeStepId), 3, 1);
    fields->addWidget(MakeLabel("Start VDB dir Number"), 3, 2);
    fields->addWidget(MakeEdit(kFirstFolderId), 3, 3);
    layout->addLayout(fields);
    // The sheet stands where the hidden placeholder marks its place.
    QLabel* place = MakeLabel("", kSheetPlaceId);
    place->hide();
    place->setEnabled(false);
    layout->addWidget(place);
    m_sheet->setObjectName(QStringLiteral("sheet"));
    layout->addWidget(m_sheet, 1);
    m_progress->setObjectName(QString::number(kProgressId));
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    QPushButton* go = MakeButton(kIdOk, "GO !", true);
    QPushButton* exit = MakeButton(kIdCancel, "Exit");
    QPushButton* unuse = MakeButton(kUnuseAllId, "Unuse All");
    QPushButton* use = MakeButton(kUseAllId, "Use All");
    for (QPushButton* button : {go, exit, unuse, use, MakeButton(kDefaultId, "Default")}) {
        buttons->addWidget(button);
    }
    connect(go, &QPushButton::clicked, this, &CSimulateVDRFiles::accept);
    connect(exit, &QPushButton::clicked, this, &CSimulateVDRFiles::reject);
    connect(unuse, &QPushButton::clicked, this, [this] { SetAllKinds(false); });
    connect(use, &QPushButton::clicked, this, [this] { SetAllKinds(true); });
    layout->addLayout(buttons);
}

CSimulateVDRFiles::~CSimulateVDRFiles()
{
    // The shared writer outlives this dialog and must not keep a pointer to its bar.
    Writer().progress.SetBar(nullptr);
}

bool CSimulateVDRFiles::OnInitDialog()
{
    // This range only shows an empty bar at the start; BeginProgress sets the writer's own range.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    return CZnrDialog::OnInitDialog();
}

bool CSimulateVDRFiles::DoDataExchange(DataExchange exchange)
{
    SimulatorSettings& s = m_settings;
    DDX_Text(exchange, Item<QLineEdit>(kBaseNameId), s.baseName);
    DDX_Path(exchange, Item<QLineEdit>(kLocationId), s.location);
    if (!DDX_Int(exchange, Item<QLineEdit>(kTimeStepId), s.timeStep, 1, 100000) ||
        !DDX_Int(exchange, Item<QLineEdit>(kFirstFolderId), s.firstFolder, 0, 99999999)) {
        return false;
    }
    auto& end = *Item<CExtDateTimeCtrl>(kPeriodEndId);
    auto& start = *Item<CExtDateTimeCtrl>(kPeriodStartId);
    // Both times are exchanged before the checks, since the order check needs the two of them.
    // Each must first lie between the lowest and highest time of the settings.
    DDX_DateTime(exchange, end, s.periodEnd);
    DDX_DateTime(exchange, start, s.periodStart);
    if (!ValidateDateTimeRange(exchange, start, s.lowestTime, s.highestTime, s.periodStart) ||
        !ValidateDateTimeRange(exchange, end, s.lowestTime, s.highestTime, s.periodEnd) ||
        !DDV_RangeOrder(exchange, start, s.periodStart, s.periodEnd)) {
        return false;
    }
    for (CSimulatorPage* page : m_pages) {
        // A page without a window has no controls to read or fill, so its part of m_settings stays
        // as it is.
        if (!page->HasWindow()) {
            continue;
        }
        if (!page->UpdateData(exchange == DataExchange::Save)) {
            // The refused field was given the focus: show its page.
            m_sheet->setCurrentWidget(page);
            // The page must be the current one before its field can take the keyboard focus, so
            // the focus is given again here.
            if (QWidget* field = page->focusWidget()) {
                field->setFocus();
            }
            return false;
        }
    }
    return true;
}

// "GO !" generates and leaves the dialog open.
void CSimulateVDRFiles::OnOK()
{
    // The result is not needed, because the dialog stays open either way.
    GenerateFiles();
}

// Returns true only when every field was accepted, the base name was usable and the writer
// succeeded. Nothing is written before the first two hold.
bool CSimulateVDRFiles::GenerateFiles()
{
    ProgramWriter& program = Writer();
    program.progress.BeginWaitCursor();
    const bool taken = UpdateData(true);
    program.progress.EndWaitCursor();
    // A base name of blanks, of any script, would name the location itself.
    auto* baseName = Item<QLineEdit>(kBaseNameId);
    if (!taken || !TakeTypedName(baseName->text(), "base name", m_settings.baseName)) {
        // A refused exchange has already put the focus on its own field, so only a refused name
        // needs it set here.
        if (taken) {
            baseName->setFocus();
        }
        return false;
    }
    program.progress.SetBar(m_progress);
    const bool written = program.writer.GenerateFiles(m_settings);
    program.progress.SetBar(nullptr);
    return written;
}

void CSimulateVDRFiles::SetAllKinds(bool use)
{
    // The typed values are saved first because the reload below fills the controls from m_settings
    // and would otherwise undo them.
    UpdateData(true);
    SetAllKindFlags(m_settings, use);
    UpdateData(false);
}
