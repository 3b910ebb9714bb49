#include "simulator/simulated_recording_writer.h"

#include "core/text_utils.h"
#include "platform/clock.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"
#include "platform/user_interface.h"
#include "simulator/sim_random.h"
#include "simulator/simulator_settings.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMinuteMs = 60000;
constexpr std::int64_t kLastFolderNumber = 99999999;

CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

// Minutes of a period that starts before it ends: a partial last minute counts as a whole one.
std::int64_t MinuteCount(CTimeValue start, CTimeValue end)
{
    const std::int64_t d = (end - start).Milliseconds();
    return d / kMinuteMs + (d % kMinuteMs == 0 ? 0 : 1);
}

std::string WithTrailingSeparator(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') {
        return folder;
    }
    return folder + '/';
}

bool SubdirectoryExists(std::string name, const std::string& folder)
{
    TrimString(name);
    std::error_code ec;
    return fs::is_directory(fs::path(WithTrailingSeparator(folder) + name), ec);
}

// Every missing level of an absolute path; true when the folder exists at the end.
bool CreateDirectoryTree(const fs::path& path)
{
    if (!path.is_absolute()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::string TimeRecord(int offset, CTimeValue t)
{
    return StringFormat("5,%d,%04d%02d%02d,%02d%02d%02d.%03d\n", offset, t.GetYear(), t.GetMonth(),
                        t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond(), t.GetMillisecond());
}

std::string WriteFailure(const fs::path& path)
{
    return "Can't write file '" + path.string() + "'";
}

// The next folder number: a level that reaches 100 goes back to 0 and carries into the next level up.
void NextFolder(int (&levels)[4])
{
    for (int level = 3; level >= 0; --level) {
        if (++levels[level] < 100 || level == 0) {
            return;
        }
        levels[level] = 0;
    }
}

} // namespace

void CSimulatedRecordingWriter::Advance(Walk& w, SimKindCounts counts)
{
    if (!w.started) {
        w.started = true;
        return;
    }
    ++w.record;
    // "<" rather than "!=": a later generation may walk fewer channels than an earlier one left.
    if (++w.inner < counts.inner) {
        return;
    }
    w.inner = 0;
    if (++w.subChannel < counts.subChannels) {
        return;
    }
    w.subChannel = 0;
    if (++w.channel < counts.channels) {
        return;
    }
    w.channel = 0;
    w.record = 0;
    ++w.cycle;
}

struct CSimulatedRecordingWriter::Run
{
    explicit Run(const SimulatorSettings& s) : settings(s) {}

    const SimulatorSettings& settings;
    std::string baseName; // trimmed
    fs::path base;
    CTimeValue periodStart;
    CTimeValue step;
    std::string header;
    std::int64_t timeStep = 1;
    std::int64_t progressScale = 1;
    int lastProgress = -1;
    int levels[4] = {};
};

CSimulatedRecordingWriter::CSimulatedRecordingWriter(const IClock& clock, ISimRandom& random,
                                                     IZnrUserInterface* ui)
    : m_clock(clock), m_random(random), m_ui(ui), m_generators(random)
{}

bool CSimulatedRecordingWriter::GenerateFiles(const SimulatorSettings& settings)
{
    if (m_ui) {
        m_ui->BeginWaitCursor();
    }
    std::string failure;
    const bool done = Generate(settings, failure);
    if (m_ui) {
        m_ui->EndWaitCursor();
    }
    if (!done) {
        ShowMessage(failure);
    }
    return done;
}

bool CSimulatedRecordingWriter::Generate(const SimulatorSettings& s, std::string& failure)
{
    failure = ValidateSimulatorSettings(s);
    if (!failure.empty()) {
        return false;
    }
    if (!(s.periodStart < s.periodEnd)) {
        failure = "Invalid time period";
        return false;
    }
    // A three-digit top-level folder could never be imported: refuse before writing anything.
    if (s.firstFolder + MinuteCount(s.periodStart, s.periodEnd) - 1 > kLastFolderNumber) {
        failure =
            StringFormat("Start VDB dir Number %d is too large: the period needs %lld minute folders, and "
                         "folder numbers end at %lld",
                         s.firstFolder, static_cast<long long>(MinuteCount(s.periodStart, s.periodEnd)),
                         static_cast<long long>(kLastFolderNumber));
        return false;
    }
    Run run(s);
    run.baseName = s.baseName;
    TrimString(run.baseName);
    // A base name of blanks would name the location itself.
    if (run.baseName.empty()) {
        failure = "Bad base name: it is empty or only blanks.";
        return false;
    }
    if (SubdirectoryExists(s.baseName, s.location)) {
        failure = "Dir already exists";
        return false;
    }
    run.base = fs::path(WithTrailingSeparator(s.location) + run.baseName);
    if (!CreateDirectoryTree(run.base)) {
        failure = "Can't create dir";
        return false;
    }
    if (!WriteDescription(run, failure)) {
        return false;
    }
    return WriteRecording(run, failure);
}

bool CSimulatedRecordingWriter::WriteRecording(Run& run, std::string& failure)
{
    const SimulatorSettings& s = run.settings;
    const std::int64_t minutes = MinuteCount(s.periodStart, s.periodEnd);
    m_generators.State().SetPeriod(Ms(minutes * kMinuteMs));
    const int delay = std::abs(m_random.Next()) % 1000;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(m_clock.Now().time_since_epoch()).count();
    m_random.Seed(static_cast<std::uint32_t>(seconds));

    int id[7];
    for (int& value : id) {
        value = m_random.Next();
    }
    run.header = StringFormat("0,%08x-%04x-%04x-%04x-%04x%08x\n1,1,0\n2,1,0\n3,3\n4,%u,%s\n", id[0], id[1],
                              id[2], id[3], id[4], id[5], static_cast<unsigned>(id[6]), run.baseName.c_str());
    run.periodStart = s.periodStart;
    run.timeStep = s.timeStep;
    run.step = Ms(s.timeStep);
    const std::int64_t totalSteps = minutes * kMinuteMs / s.timeStep;
    run.progressScale = totalSteps / INT_MAX + 1;
    const int first = s.firstFolder;
    run.levels[0] = first / 1000000;
    run.levels[1] = first % 1000000 / 10000;
    run.levels[2] = first % 10000 / 100;
    run.levels[3] = first % 100;

    if (m_ui) {
        m_ui->BeginProgress(0, static_cast<int>(totalSteps / run.progressScale), "Create ZNR Database", "");
    }
    const bool written = WriteMinutes(run, minutes, s.periodStart + Ms(delay), failure);
    if (m_ui) {
        m_ui->EndProgress();
    }
    return written;
}

bool CSimulatedRecordingWriter::WriteMinutes(Run& run, std::int64_t minutes, CTimeValue start,
                                             std::string& failure)
{
    CTimeValue minuteStart = start;
    for (int m = 0; m < minutes; ++m) {
        if (!WriteMinute(run, m, minuteStart, failure)) {
            return false;
        }
        minuteStart += Ms(kMinuteMs);
        NextFolder(run.levels);
    }
    return true;
}

bool CSimulatedRecordingWriter::WriteDescription(const Run& run, std::string& failure)
{
    const fs::path path = run.base / "vdrexport.txt";
    CCrLfTextFile file;
    if (!file.Create(path)) {
        failure = "Can't 'vdrexport.txt'";
        return false;
    }
    const std::tm now = LocalNow(m_clock);
    const int year = now.tm_year + 1900;
    const int month = now.tm_mon + 1;
    std::string text = "# QWMTZNRQAVEF0100\n# Autogenerated file, DO NOT EDIT\n";
    text += StringFormat("# Written by Zennorith@ %04d-%02d-%02d, %02d:%02d\n", year, month, now.tm_mday,
                         now.tm_hour, now.tm_min);
    text += StringFormat("FILEID %04d%04d-%04d-%04d-%04d-%04d%04d%04d\n", year, month, now.tm_mday,
                         now.tm_hour, now.tm_min, now.tm_sec, 0, 0);
    text += "FORMATVERSION 1,0\nVESSELID 1000001\nCONFIG 3\n   FORMATVERSION 2,0\n";
    text += StringFormat("   DATE %04d-%02d-%02d\n   TIME %02d:%02d\n", year, month, now.tm_mday, now.tm_hour,
                         now.tm_min);
    text += "   USER Zennorith\n   VESSELNAME Quorvast boat\n";
    for (SimKind kind : SimDescriptionOrder()) {
        if (!IsSimKindEnabled(run.settings, kind)) {
            continue;
        }
        const SimKindInfo& info = SimKindTable()[static_cast<std::size_t>(kind)];
        const SimKindCounts counts = SimKindCountsOf(run.settings, kind);
        for (int i = 0; i < counts.channels; ++i) {
            text += StringFormat("   CHANNEL %d,%s\n", info.channelBase + i, info.channelName);
            for (int j = 1; j <= counts.subChannels; ++j) {
                text += StringFormat("      SUB %d,%s %d,VDR-M1,VDR,1\n", j, info.channelName, j);
            }
            text += "   END\n";
        }
    }
    text += "END\n";
    file.Write(text);
    if (!file.Close()) {
        failure = WriteFailure(path);
        return false;
    }
    return true;
}

bool CSimulatedRecordingWriter::WriteMinute(Run& run, int minute, CTimeValue start, std::string& failure)
{
    const CTimeValue end = start + Ms(kMinuteMs);
    const fs::path folder = run.base / StringFormat("%02d/%02d/%02d/%02d", run.levels[0], run.levels[1],
                                                    run.levels[2], run.levels[3]);
    if (!CreateDirectoryTree(folder)) {
        failure = "Can't create dir";
        return false;
    }
    const fs::path path = folder / "vdrevent.log";
    CCrLfTextFile file;
    if (!file.Create(path)) {
        failure = "Can't create file";
        return false;
    }
    file.Write(run.header);
    file.Write(TimeRecord(0, start));
    CSimulationState& state = m_generators.State();
    std::string text;
    std::int64_t k = 0;
    for (CTimeValue step = start; step < end; step += run.step) {
        const int position = static_cast<int>((minute * kMinuteMs / run.timeStep + k++) / run.progressScale);
        if (m_ui && position != run.lastProgress) {
            m_ui->SetProgressPos(position);
            run.lastProgress = position;
        }
        state.SetStep(step - run.periodStart, step);
        state.SimUpdateWaves();
        text.clear();
        AppendStep(run, static_cast<int>((step - start).Milliseconds()), text);
        file.Write(text);
        if (file.Failed()) {
            failure = WriteFailure(path);
            return false;
        }
    }
    file.Write(TimeRecord(60000, end));
    if (!file.Close()) {
        failure = WriteFailure(path);
        return false;
    }
    return true;
}

void CSimulatedRecordingWriter::AppendStep(const Run& run, int t, std::string& out)
{
    for (const SimKindInfo& info : SimKindTable()) {
        if (IsSimKindEnabled(run.settings, info.kind)) {
            AppendRecord(run, info, t, out);
        }
    }
    const SimErrorEventPage& e = run.settings.errors;
    if (!e.use) {
        return;
    }
    if (e.alarmEvents) {
        out += StringFormat("7,%d,%s%s%d\n", t, t / 100 % 2 == 0 ? "ON," : "OFF,",
                            t / 500 % 2 == 0 ? "WARNING," : "SERIOUS,", t / 71 % 1000);
    }
    if (e.errorEvents) {
        static constexpr const char* kLevels[] = {"INFO,", "WARNING,", "SERIOUS,", "FATAL,"};
        out += StringFormat("6,%d,0,0,%s%d,Error-error-error\n", t, kLevels[t / 100 % 4], t / 71 % 1000);
    }
    if (e.systemEvents) {
        out += StringFormat("10,%d,%s", t, t / 100 % 2 == 0 ? "STARTED\n" : "STOPPED\n");
    }
}

void CSimulatedRecordingWriter::AppendRecord(const Run& run, const SimKindInfo& info, int t, std::string& out)
{
    Walk& w = m_walks[static_cast<std::size_t>(info.kind)];
    Advance(w, SimKindCountsOf(run.settings, info.kind));
    out += StringFormat(IsProprietaryKind(info.kind) ? "13,%d,%d,%d," : "13,%d,%d,%d,AS", t,
                        info.channelBase + w.channel, w.subChannel + 1);
    out += Body(info, w);
}

std::string CSimulatedRecordingWriter::Body(const SimKindInfo& info, const Walk& w)
{
    CSentenceGenerators& g = m_generators;
    const CSimulationState& state = g.State();
    switch (info.kind) {
    case SimKind::Alr:
        return g.FormatSimAlarm(w.record, state.CurrentTime(), w.inner + 1);
    case SimKind::Rpm:
        return g.FormatSimRpm(w.record, w.cycle, w.inner, state.Offset().Milliseconds());
    case SimKind::Gns:
        return g.FormatSimGns(state.CurrentTime());
    case SimKind::Gll:
        return g.FormatSimGll();
    case SimKind::Gga:
        return g.FormatSimGga();
    case SimKind::Hdg:
        return g.FormatSimHdg();
    case SimKind::Hdt:
        return g.FormatSimHdt();
    case SimKind::Rsa:
        return g.FormatSimRsa();
    case SimKind::Htc:
        return g.FormatSimHtc();
    case SimKind::Htd:
        return g.FormatSimHtd();
    case SimKind::Zda:
        return g.FormatSimZda();
    case SimKind::Vtg:
        return g.FormatSimVtg();
    case SimKind::Vbw:
        return g.FormatSimVbw();
    case SimKind::Mwv:
        return g.FormatSimMwv();
    case SimKind::Dpt:
        return g.FormatSimDpt();
    case SimKind::Dbk:
        return g.FormatSimDbk();
    case SimKind::Dbs:
        return g.FormatSimDbs();
    case SimKind::Dbt:
        return g.FormatSimDbt();
    case SimKind::XdrSwitch:
        return g.FormatSimXdrSwitch(w.record, w.cycle);
    case SimKind::XdrAngle:
        return g.FormatSimXdrAngle();
    case SimKind::XdrGeneric:
        return g.FormatSimXdrGeneric();
    case SimKind::Pxovq:
        return g.FormatSimPxovq();
    case SimKind::Pabb:
        return g.FormatSimPabb();
    default:
        return g.FormatSimXdrMulti(info.xdrLetter);
    }
}

void CSimulatedRecordingWriter::ShowMessage(const std::string& text)
{
    const MessageBoxRequest request{text, "Zennorith", MessageIcon::Information, MessageButtons::Ok, 0};
    if (IZnrUserInterface* target = m_ui ? m_ui : GetMessageBoxTarget()) {
        target->ShowMessageBox(request);
    } else {
        std::fprintf(stderr, "Zennorith: %s\n", text.c_str());
    }
}
