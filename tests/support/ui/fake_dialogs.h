/*
 * Lets a test answer the program's dialogs in advance and check afterwards which were requested.
 * FakeDialogs installs itself with SetDialogs on construction and puts the former dialogs back on
 * destruction. Most dialog methods go through Run, which logs the name and a copy of the record,
 * then takes the front answer from one shared queue. Answers are therefore matched by order, not
 * by dialog name, and must be queued in the order the program will ask.
 */
#pragma once

#include "dialogs/idialogs.h"
#include "platform/user_interface.h"

#include <QWidget>
#include <any>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

// A legend that records its calls ("show", "hide", "update", "update-layers").
class FakeLegendDialog : public ILegendDialog
{
public:
    bool IsShown() const override { return shown; }
    // Every call is logged, even one that leaves shown as it was.
    void Show(bool show) override
    {
        shown = show;
        calls.push_back(show ? "show" : "hide");
    }
    void UpdateValues(bool layers) override { calls.push_back(layers ? "update-layers" : "update"); }

    bool shown = false;
    std::vector<std::string> calls;
};

// Scripted dialogs: each shown dialog takes the next answer given in advance (IDCANCEL when none is
// left); an IDOK answer given with a record fills the dialog's record with it. Every dialog shown
// is recorded by name, with a copy of the record as the dialog got it. Becomes the program's
// dialogs for its lifetime.
class FakeDialogs : public IDialogs
{
public:
    // The member is initialised before the body runs, so GetDialogs still returns the former
    // dialogs. They are not owned and must outlive this object; nested instances must end in
    // reverse order.
    FakeDialogs() : m_previous(GetDialogs()) { SetDialogs(this); }
    ~FakeDialogs() override { SetDialogs(m_previous); }
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // With no fill function the dialog's record stays as the program passed it, even for IDOK.
    void Answer(int button) { m_answers.push_back({button, {}, typeid(void)}); }
    template <typename Data> void Answer(int button, const Data& result)
    {
        // The result is captured by value, so the test's object may go out of scope. The type is
        // stored beside it because fill casts a void pointer back to Data, which Run must check
        // first.
        m_answers.push_back(
            {button, [result](void* record) { *static_cast<Data*>(record) = result; }, typeid(Data)});
    }
    // Data must be exactly the recorded type, or any_cast throws; an index past the end makes at
    // throw. Dialogs without a record leave an empty entry, which no type matches.
    template <typename Data> const Data& Given(std::size_t index) const
    {
        return std::any_cast<const Data&>(given.at(index));
    }

    // Listing a number here changes only this reply; the dialog's own method still runs and logs
    // if called.
    bool IsAvailable(int dialog) const override { return unavailable.count(dialog) == 0; }
    int Database(DlgDatabaseData& data) override { return Run("Database", data); }
    int DatabaseImport(DlgDatabaseImportData& data) override { return Run("DatabaseImport", data); }
    int DatabaseExport(DlgDatabaseExportData& data) override { return Run("DatabaseExport", data); }
    int DatabaseSaveAs(DlgDatabaseSaveAsData& data) override { return Run("DatabaseSaveAs", data); }
    int ConfigVdbExport(DlgConfigVdbExportData& data) override { return Run("ConfigVdbExport", data); }
    int DatabaseDelete() override { return Run("DatabaseDelete"); }
    int Pages() override { return Run("Pages"); }
    int Windows() override { return Run("Windows"); }
    int SourceProp() override { return Run("SourceProp"); }
    int EstSource() override { return Run("EstSource"); }
    int RevList() override { return Run("RevList"); }
    int CteateChTextMsg() override { return Run("CteateChTextMsg"); }
    int About() override { return Run("About"); }
    // The recorded value is the pointer itself, so it is read back with Given<CChannel*>. A filled
    // answer would replace only this local parameter, not the channel.
    int ChannelProperties(CChannel* channel) override { return Run("ChannelProperties", channel); }
    std::unique_ptr<QWidget> CreateFind(QWidget* owner) override
    {
        calls.push_back("CreateFind");
        given.emplace_back(owner);
        // Qt::Tool makes it a separate window although it has a parent. No scripted answer is used
        // up.
        auto find = std::make_unique<QWidget>(owner, Qt::Tool);
        find->hide();
        return find;
    }
    int TimePos(DlgTimePosData& data) override { return Run("TimePos", data); }
    int TimeRange(DlgTimeRangeData& data) override { return Run("TimeRange", data); }
    int FastModeFactor(DlgFastModeFactorData& data) override { return Run("FastModeFactor", data); }
    int StepModeStart(DlgStepModeStartData& data) override { return Run("StepModeStart", data); }
    int StaticModeStart(DlgRangeData& data) override { return Run("StaticModeStart", data); }
    int ReportModeStart(DlgReportModeStartData& data) override { return Run("ReportModeStart", data); }
    int ReportModeContinue(DlgReportModeContinueData& data) override
    {
        return Run("ReportModeContinue", data);
    }
    int ExportNmea2(DlgExportData& data) override { return Run("ExportNmea2", data); }
    int ExportMessage(DlgExportData& data) override { return Run("ExportMessage", data); }
    int CreateChannel(DlgCreateChannelData& data) override { return Run("CreateChannel", data); }
    int DeleteChannel(DlgDeleteChannelData& data) override { return Run("DeleteChannel", data); }
    int YAxeRange(DlgYAxeRangeData& data) override { return Run("YAxeRange", data); }
    int BuffSize(DlgBuffSizeData& data) override { return Run("BuffSize", data); }
    int GraphLegend(DlgGraphLegendData& data) override { return Run("GraphLegend", data); }
    std::unique_ptr<ILegendDialog> CreateLegendEx(CChannel*, CMultyGraphView*) override
    {
        calls.push_back("CreateLegendEx");
        // The empty entry keeps given in step with calls, so one index serves both.
        given.emplace_back();
        auto legend = std::make_unique<FakeLegendDialog>();
        // The plain pointer is noted before ownership passes to the caller, and dangles once the
        // caller destroys the legend.
        legends.push_back(legend.get());
        return legend;
    }
    int Layer(DlgLayerData& data) override { return Run("Layer", data); }
    int MapScale(DlgMapScaleData& data) override { return Run("MapScale", data); }
    int SimulateVdrFiles() override { return Run("SimulateVdrFiles"); }
    int NewEvents(DlgNewEventsData& data) override { return Run("NewEvents", data); }
    // Shown and closed; it takes no scripted answer.
    int TextBox(const DlgTextBoxData& data) override
    {
        // A queued answer stays for the next dialog: with one answer waiting, a TextBox followed
        // by a Layer gives it to Layer.
        calls.push_back("TextBox");
        given.emplace_back(data);
        return IDOK;
    }
    int NorcontrolChannel(DlgNorcontrolChannelData& data) override { return Run("NorcontrolChannel", data); }
    int SelectStoredDbConfig(DlgSelectStoredDbConfigData& data) override
    {
        return Run("SelectStoredDbConfig", data);
    }

    std::vector<std::string> calls;
    std::vector<std::any> given;
    // The legends made, in order; each lives as long as the window that keeps it.
    std::vector<FakeLegendDialog*> legends;
    // The numbers of the dialogs the program is to lack.
    std::set<int> unavailable;

private:
    struct Scripted
    {
        int button;
        std::function<void(void*)> fill;
        std::type_index type;
    };

    Scripted Next()
    {
        // An unscripted dialog counts as cancelled, so a test never waits for input.
        if (m_answers.empty()) {
            return {IDCANCEL, {}, typeid(void)};
        }
        // Copied out first, since pop_front destroys the element that front refers to.
        Scripted next = m_answers.front();
        m_answers.pop_front();
        return next;
    }
    int Run(const char* name)
    {
        calls.push_back(name);
        given.emplace_back();
        return Next().button;
    }
    template <typename Data> int Run(const char* name, Data& data)
    {
        calls.push_back(name);
        // The copy is taken before any fill, so it shows what the program passed in and not the
        // scripted result.
        given.emplace_back(data);
        const Scripted next = Next();
        // The record is filled only when button and type both fit. An IDOK answer holding
        // DlgLayerData that is taken by MapScale still returns IDOK, but leaves the scale record
        // unchanged.
        if (next.button == IDOK && next.fill && next.type == std::type_index(typeid(Data))) {
            next.fill(&data);
        }
        return next.button;
    }

    std::deque<Scripted> m_answers;
    IDialogs* m_previous;
};
