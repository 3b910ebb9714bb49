// The import scans: every minute of the time index's key range decoded once into the time index and
// the source tree.
#include "events/znr_event_loader.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/iimport_dialogs.h"
#include "core/ivdb.h"
#include "core/vdb_data_file.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/minute_directory.h"
#include "events/picture_files.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "platform/path_containment.h"
#include "platform/skipped_links.h"
#include "platform/user_interface.h"
#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

namespace {

// The scans decode a minute in batches of lines, so that what one Resolve keeps alive stays in the
// caches.
constexpr int kScanBatchLines = 32;
constexpr std::size_t kFirstBuckets = 256;
// Minutes handed out ahead of the one taken, at most, for each worker: enough that one slow minute
// does not keep the others waiting, few enough that a source new to the recording throws little work
// away.
constexpr std::size_t kAheadPerThread = 4;
constexpr int kMostScanThreads = 8;
// Fewer minutes than this are not worth the threads.
constexpr std::size_t kLeastMinutesAhead = 8;

int g_scanThreads = 0;
std::atomic<std::size_t> g_keptAhead = 0;

int ScanThreads(std::size_t minutes)
{
    if (g_scanThreads > 0) {
        return minutes > 1 ? g_scanThreads : 1;
    }
    const int cores = int(std::thread::hardware_concurrency());
    return minutes < kLeastMinutesAhead ? 1 : std::clamp(cores, 1, kMostScanThreads);
}

std::size_t AddressHash(const CSourceAddress& address)
{
    const auto mix =
        std::uint32_t(address.mainSource) * 0x9E3779B1u ^ std::uint32_t(address.subSource) * 0x85EBCA77u ^
        std::uint32_t(address.index) * 0xC2B2AE3Du ^ std::uint32_t(address.eventType) * 0x27D4EB2Fu;
    return mix ^ (mix >> 16);
}

// A decode ahead told to stop does so once it has read the tree: what it decodes would be thrown away.
bool Abandoned(const std::atomic<bool>* abandon)
{
    if (abandon == nullptr || !abandon->load(std::memory_order_relaxed)) {
        return false;
    }
    const CScanSpeculation* speculation = CScanSpeculation::Current();
    return speculation != nullptr && speculation->TreeRead();
}

// The value a source's bounds take from the event, when its kind is measured.
bool MeasuredValue(const CEvent& event, int valueKind, double& value)
{
    const auto* bytes = static_cast<const unsigned char*>(event.GetValue());
    switch (valueKind) {
    case VALUE_INT:
        value = event.GetInt();
        return true;
    case VALUE_DBL:
        value = event.GetDouble();
        return true;
    case VALUE_LOG:
        value = bytes[0];
        return true;
    case VALUE_CHR:
        value = static_cast<signed char>(bytes[0]);
        return true;
    default:
        return false;
    }
}

} // namespace

bool ZNREventLoader::ScanNew()
{
    const bool scanned = ScanMinutes(true);
    ShowScanErrors();
    return scanned;
}

bool ZNREventLoader::Rescan()
{
    m_missingSources.clear();
    const bool scanned = ScanMinutes(false);
    ShowScanErrors();
    return scanned;
}

void ZNREventLoader::ShowScanErrors() const
{
    IImportDialogs* dialogs = GetImportDialogs();
    if (m_scanErrors.empty() || !dialogs) {
        return;
    }
    DlgTextBoxData box{"Some errors were detected", {}};
    for (const std::string& error : m_scanErrors) {
        box.text += (box.text.empty() ? "" : "\n\n") + error;
    }
    dialogs->TextBox(box);
}

bool ZNREventLoader::ScanMinutesNew()
{
    return ScanMinutes(true);
}

bool ZNREventLoader::ScanMinutesKnown()
{
    return ScanMinutes(false);
}

CSourceAddress ZNREventLoader::GetNextDir(std::size_t& position) const
{
    if (position == 0 || position > m_missingSources.size()) {
        position = 0;
        return {};
    }
    const CSourceAddress address = m_missingSources[position - 1];
    position = position < m_missingSources.size() ? position + 1 : 0;
    return address;
}

void ZNREventLoader::SetScanThreadCount(int count)
{
    g_scanThreads = std::max(count, 0);
}

std::size_t ZNREventLoader::GetMinutesKeptAhead()
{
    return g_keptAhead;
}

bool ZNREventLoader::ScanMinutes(bool newSources)
{
    CTimeIndexTable* table = TimeTable();
    CDispatcher* dispatcher = Dispatcher();
    if (!table || !dispatcher) {
        return false;
    }
    m_scanErrors.clear();
    IZnrUserInterface* ui = UserInterface();
    if (ui) {
        ui->BeginProgress(0, table->GetKeyCount(), {}, {});
    }
    const CSteadyDataFolders steady;
    ScanRun run;
    ScanSettings& settings = run.settings;
    settings.folder = m_vdb ? m_vdb->GetSecondDirectoryPath() : std::string();
    settings.types = dispatcher->GetEventTypes();
    settings.configType = EventType("CONFNO");
    settings.configNumber = dispatcher->GetConfigNumber();
    settings.pictureType = newSources ? EventType("PICTURE") : 0;
    settings.newSources = newSources;
    const std::vector<std::uint32_t> keys =
        table->GetKeyCount() > 0 && m_vdb
            ? ListMinuteKeys(settings.folder, table->GetFirstKey(), table->GetLastKey())
            : std::vector<std::uint32_t>();
    run.subs = dispatcher->CountSubSources();
    const int threads = ScanThreads(keys.size());
    if (threads > 1) {
        ScanAhead(run, keys, threads);
    } else {
        for (const std::uint32_t key : keys) {
            TakeMinute(run, key, nullptr, false);
        }
    }
    KeepInTimeOrder(run.entries);
    table->BuildFromDirectories(run.entries);
    if (ui) {
        ui->EndProgress();
    }
    dispatcher->AggregateConfigFlags();
    return true;
}

struct ZNREventLoader::AheadScan
{
    AheadScan(ScanRun& scanRun, const std::vector<std::uint32_t>& scanKeys, int scanThreads)
        : run(scanRun), keys(scanKeys), threads(std::size_t(scanThreads)),
          ring(threads * kAheadPerThread, scanThreads), pool(scanThreads), ahead(threads)
    {}

    ScanRun& run;
    const std::vector<std::uint32_t>& keys;
    std::size_t threads;
    AheadRing ring;
    // The workers end before what they decode into goes.
    CWorkerPool pool;
    std::function<void()> pump;
    std::size_t next = 1;
    // The minutes from first to end are handed out since the workers last started.
    std::size_t first = 1;
    std::size_t end = 1;
    bool started = false;
    // How far ahead of next minutes are handed out, and how many held since that last grew.
    std::size_t ahead;
    std::size_t held = 0;
    std::size_t treeElements = 0;
    // What the minutes taken while the workers decode deferred, done once they are idle: it may
    // change what they read.
    CDeferredActions deferred;
};

// The first minute is taken in order, as it brings most sources; the workers then decode the minutes
// ahead of the one taken, and each is taken as soon as it is decoded while taking it changes nothing
// they read. One that would is taken once they are idle; those decoded after it are decoded again if
// it brought sources, or if they read the tree and it grew. How far they run ahead doubles while
// minutes hold: early minutes still bring sources, and what they bring throws the minutes decoded
// after them away.
void ZNREventLoader::ScanAhead(ScanRun& run, const std::vector<std::uint32_t>& keys, int threads)
{
    g_keptAhead = 0;
    TakeMinute(run, keys.front(), nullptr, false);
    AheadScan scan(run, keys, threads);
    scan.pump = [ui = UserInterface()] {
        if (ui) {
            ui->Idle();
        }
    };
    scan.treeElements = Dispatcher()->CountElements();
    // Once the workers are idle, the minutes they decoded are taken before more are handed out.
    bool streaming = true;
    while (scan.next < keys.size()) {
        if (streaming || !scan.started || scan.next == scan.end) {
            HandOut(scan);
        }
        scan.pool.WaitFor(scan.next - scan.first, scan.pump);
        AheadMinute& minute = scan.ring.At(scan.next);
        const bool holds = !minute.speculation->Refused();
        streaming = Streams(minute, scan.treeElements);
        if (streaming) {
            TakeStreaming(scan, minute);
        } else if (!TakeWhenIdle(scan, minute)) {
            continue;
        }
        ++scan.next;
        scan.held = holds ? scan.held + 1 : 0;
        if (!holds) {
            scan.ahead = scan.threads;
        } else if (scan.held == scan.ahead) {
            scan.ahead = std::min(scan.ahead * 2, scan.ring.minutes.size());
            scan.held = 0;
        }
    }
    scan.deferred.Do();
}

void ZNREventLoader::HandOut(AheadScan& scan) const
{
    if (!scan.started) {
        scan.first = scan.end = scan.next;
        StartDecoding(scan);
        scan.started = true;
    }
    for (const std::size_t want = std::min(scan.next + scan.ahead, scan.keys.size()); scan.end < want;
         ++scan.end) {
        scan.ring.At(scan.end).treeElements = scan.treeElements;
    }
    scan.pool.Extend(scan.end - scan.first);
}

void ZNREventLoader::StartDecoding(AheadScan& scan) const
{
    const CDispatcher* dispatcher = Dispatcher();
    scan.pool.Start(0, [this, &scan, first = scan.first, dispatcher](std::size_t item, int thread) {
        const std::size_t index = first + item;
        AheadMinute& ahead = scan.ring.At(index);
        ahead.speculation.emplace();
        const CSteadyDataFolders steady;
        CSkippedLinks links;
        {
            const CScanSpeculation::Scope scope(*ahead.speculation);
            DecodeMinute(scan.keys[index], scan.run.settings, m_hooks, scan.ring.readers[std::size_t(thread)],
                         ahead.scan, &scan.ring.abandon);
        }
        FindElements(*dispatcher, scan.run.settings.newSources, ahead);
        ahead.skippedLinks = links.TakePaths();
    });
}

void ZNREventLoader::TakeStreaming(AheadScan& scan, AheadMinute& ahead)
{
    ++g_keptAhead;
    ahead.speculation->InstallCopies();
    scan.deferred.Defer(ahead.speculation->TakeDeferred());
    TakeMinute(scan.run, scan.keys[scan.next], &ahead, true);
}

// When the minute brings sources, what the workers decode after reading the tree is decoded again, so
// they stop early.
bool ZNREventLoader::TakeWhenIdle(AheadScan& scan, AheadMinute& ahead)
{
    const bool holds = !ahead.speculation->Refused();
    const bool grows = holds && ahead.bringsSources;
    scan.ring.abandon = grows;
    scan.pool.Wait(scan.pump);
    scan.ring.abandon = false;
    if (!scan.deferred.Empty()) {
        scan.deferred.Do();
        scan.treeElements = Dispatcher()->CountElements();
    }
    if (holds && Outgrown(ahead, scan.treeElements)) {
        // It is decoded again with the tree as it is now, and so are those after it.
        scan.started = false;
        return false;
    }
    TakeAlone(scan.run, scan.keys[scan.next], ahead);
    scan.treeElements = Dispatcher()->CountElements();
    return true;
}

// Without a table taking addresses, the sources the worker found are those a lookup finds now; the
// state the minute carries is state the workers keep copies of.
bool ZNREventLoader::Streams(const AheadMinute& ahead, std::size_t treeElements) const
{
    return !ahead.changesShared && !Dispatcher()->HasAbbSources() && !Outgrown(ahead, treeElements);
}

// What the minute deferred may make a table take addresses: the sources its worker found then no
// longer hold.
void ZNREventLoader::TakeAlone(ScanRun& run, std::uint32_t key, AheadMinute& ahead)
{
    const bool holds = !ahead.speculation->Refused();
    if (holds) {
        Install(ahead);
    }
    TakeMinute(run, key, holds ? &ahead : nullptr, !Dispatcher()->HasAbbSources());
}

void ZNREventLoader::Install(AheadMinute& ahead)
{
    ++g_keptAhead;
    ahead.speculation->InstallCarried();
}

// On the worker, once the minute is decoded: nothing changes the tree while workers decode.
void ZNREventLoader::FindElements(const CDispatcher& dispatcher, bool newSources, AheadMinute& ahead)
{
    ahead.bringsSources = false;
    if (ahead.speculation->Refused() || dispatcher.HasAbbSources()) {
        ahead.changesShared = true;
        return;
    }
    ScannedMinute& notes = ahead.scan.notes;
    ahead.changesShared = !notes.foreignNumbers.empty();
    for (std::size_t i = 0; i < notes.sources.size(); ++i) {
        ScannedSourceDetails& scanned = notes.details[i];
        scanned.element = dispatcher.FindEventSource(notes.sources[i].address);
        if (!newSources) {
            continue;
        }
        const CISrc* index = scanned.element ? scanned.element->GetParent() : nullptr;
        ahead.bringsSources = ahead.bringsSources || !scanned.element;
        ahead.changesShared = ahead.changesShared || !scanned.element ||
                              (!scanned.indexName.empty() && index && index->GetName().empty()) ||
                              (!scanned.picturePaths.empty() && scanned.element->GetExtra().empty());
    }
}

bool ZNREventLoader::Outgrown(const AheadMinute& ahead, std::size_t treeElements)
{
    return ahead.scan.cut || (ahead.speculation->TreeRead() && treeElements != ahead.treeElements);
}

void ZNREventLoader::TakeMinute(ScanRun& run, std::uint32_t key, const AheadMinute* installed,
                                bool elementsHold)
{
    IZnrUserInterface* ui = UserInterface();
    if (ui) {
        ui->Idle();
    }
    ++run.visited;
    const MinuteScan* scan = &run.scan;
    bool taken = false;
    if (installed) {
        for (const std::string& path : installed->skippedLinks) {
            CSkippedLinks::Note(path);
        }
        scan = &installed->scan;
        taken = ApplyMinute(*scan, run.settings.newSources, elementsHold);
    } else {
        taken = ScanMinute(key, run.settings, run.reader, run.scan);
    }
    if (!taken) {
        return;
    }
    run.entries.push_back(scan->entry);
    for (const SubAddress& sub : scan->notes.missingSubs) {
        run.waiting[sub].push_back(key);
    }
    CDispatcher* dispatcher = Dispatcher();
    if (dispatcher->CountSubSources() != run.subs) {
        ReadWaitingMinutes(run.settings, run.waiting, run.reader, run.scan, [&] {
            if (ui) {
                ui->SetProgressPos(run.visited);
            }
        });
        run.subs = dispatcher->CountSubSources();
    }
}

// A decoder keeps some events only for a sub source the tree holds (an error record): a minute that
// dropped one is read again once a later minute has brought that sub source, so that the tree holds
// what a known-source scan of the same data meets. Only the new-source scan adds sub sources.
void ZNREventLoader::ReadWaitingMinutes(const ScanSettings& settings, WaitingMinutes& waiting,
                                        CTextFileLines& reader, MinuteScan& scan,
                                        const std::function<void()>& pump)
{
    const CDispatcher* dispatcher = Dispatcher();
    for (;;) {
        std::set<std::uint32_t> due;
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (dispatcher->FindSub(it->first.first, it->first.second)) {
                due.insert(it->second.begin(), it->second.end());
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) {
            return;
        }
        for (const std::uint32_t key : due) {
            pump();
            ScanMinute(key, settings, reader, scan);
            for (const SubAddress& sub : scan.notes.missingSubs) {
                waiting[sub].push_back(key);
            }
        }
    }
}

// A recorder clock set back, or a mangled time, makes a minute begin before the one before it ends:
// it then begins where that one ends, so that the time index stays in order; its lines keep their
// own times.
void ZNREventLoader::KeepInTimeOrder(std::vector<CTimeIndexEntry>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].begin < entries[i - 1].end) {
            entries[i].begin = entries[i - 1].end;
        }
        entries[i].end = std::max(entries[i].end, entries[i].begin);
    }
}

bool ZNREventLoader::ScanMinute(std::uint32_t key, const ScanSettings& settings, CTextFileLines& reader,
                                MinuteScan& scan)
{
    DecodeMinute(key, settings, m_hooks, reader, scan, nullptr);
    return ApplyMinute(scan, settings.newSources, false);
}

void ZNREventLoader::DecodeMinute(std::uint32_t key, const ScanSettings& settings, IEventDecodeHooks* hooks,
                                  CTextFileLines& reader, MinuteScan& scan,
                                  const std::atomic<bool>* abandon) const
{
    scan.key = key;
    scan.hasEntry = false;
    scan.cut = false;
    scan.errors.clear();
    scan.notes.Clear();
    const std::string directory = settings.folder + MinuteDirectoryPath(key);
    MinuteLogRead read;
    const auto noteError = [&](const std::string& cause) { scan.errors.push_back(read.file + "\n" + cause); };
    if (!UnpackMinuteLog(reader, directory, read)) {
        // A key without a minute is no error: the range holds the keys between the minutes.
        if (!read.missing) {
            noteError(read.cause);
        }
        return;
    }
    // The minute's events are noted as they are decoded, a few lines at a time; they count only once
    // the minute has its times.
    ScannedMinute& notes = scan.notes;
    CEventQueue queue(settings.newSources, hooks);
    const auto resolve = [&] {
        {
            const DecodingScope decoding(directory);
            queue.Resolve();
        }
        for (CEvent* event = nullptr; queue.RemoveHead(event);) {
            const std::unique_ptr<CEvent> owned(event);
            notes.Note(*event, settings);
        }
    };
    int pending = 0;
    std::string_view line;
    while (reader.NextLine(line)) {
        queue.AddLine(line);
        if (++pending == kScanBatchLines) {
            resolve();
            pending = 0;
            if (Abandoned(abandon)) {
                scan.cut = true;
                return;
            }
        }
    }
    resolve();

    CTimeIndexEntry& entry = scan.entry;
    entry.key = key;
    entry.configNumber = std::uint32_t(queue.GetUserData());
    entry.begin = queue.GetBaseTime();
    entry.end = queue.GetEndTime();
    if (!entry.end.IsValid() && queue.GetWindowEnd().IsValid() && !queue.GetWindowEnd().IsZero()) {
        entry.end = queue.GetWindowEnd();
    }
    if (!entry.begin.IsValid() || !entry.end.IsValid()) {
        noteError(notes.eventCount > 0 ? "No time record: its lines cannot be placed in time"
                                       : "No record: the log holds nothing to play");
        return;
    }
    if (settings.newSources) {
        notes.missingSubs = queue.GetMissingSubs();
    }
    scan.hasEntry = true;
}

bool ZNREventLoader::ApplyMinute(const MinuteScan& scan, bool newSources, bool elementsHold)
{
    m_scanErrors.insert(m_scanErrors.end(), scan.errors.begin(), scan.errors.end());
    if (!scan.hasEntry) {
        return false;
    }
    CDispatcher* dispatcher = Dispatcher();
    dispatcher->SetMaxEventsCount(std::max(dispatcher->GetMaxEventsCount(), int(scan.notes.eventCount)));
    ScanEvents(scan.notes, newSources, elementsHold);
    return true;
}

// The notes keep their room from one minute to the next.
void ZNREventLoader::ScannedMinute::Clear()
{
    sources.clear();
    details.clear();
    last = 0;
    expected = 0;
    std::fill(buckets.begin(), buckets.end(), -1);
    order.clear();
    eventCount = 0;
    missingSubs.clear();
    foreignNumbers.clear();
    foreign = false;
}

// The source expected next is fetched while the event between is decoded and freed.
inline std::uint32_t ZNREventLoader::ScannedMinute::PlaceOf(const CSourceAddress& address,
                                                            const IEventTypes* types)
{
    std::uint32_t place = expected;
    if (place >= sources.size() || !(sources[place].address == address)) {
        place = LookUp(address, types);
        sources[last].next = place;
    }
    last = place;
    expected = sources[place].next;
    __builtin_prefetch(&sources[expected]);
    return place;
}

std::uint32_t ZNREventLoader::ScannedMinute::LookUp(const CSourceAddress& address, const IEventTypes* types)
{
    if (sources.size() * 2 >= buckets.size()) {
        buckets.assign(std::max(kFirstBuckets, buckets.size() * 2), -1);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            std::size_t slot = AddressHash(sources[i].address) & (buckets.size() - 1);
            while (buckets[slot] >= 0) {
                slot = (slot + 1) & (buckets.size() - 1);
            }
            buckets[slot] = std::int32_t(i);
        }
    }
    std::size_t slot = AddressHash(address) & (buckets.size() - 1);
    for (; buckets[slot] >= 0; slot = (slot + 1) & (buckets.size() - 1)) {
        if (sources[std::size_t(buckets[slot])].address == address) {
            return std::uint32_t(buckets[slot]);
        }
    }
    const auto place = std::uint32_t(sources.size());
    buckets[slot] = std::int32_t(place);
    ScannedSource& source = sources.emplace_back();
    source.address = address;
    source.valueKind = types ? types->GetRecordIntB(address.eventType) : VALUE_UND;
    details.emplace_back();
    return place;
}

// Once per event, in the scan's inner loop: the call would cost a tenth of it.
[[gnu::always_inline]] inline void ZNREventLoader::ScannedMinute::Note(const CEvent& event,
                                                                       const ScanSettings& settings)
{
    if (settings.configType != 0 && event.address.eventType == settings.configType && event.HasValue() &&
        event.GetInt() != settings.configNumber) {
        foreignNumbers.push_back(event.GetInt());
        foreign = true;
    }
    const std::uint32_t place = PlaceOf(event.address, settings.types);
    ScannedSource& source = sources[place];
    if (!settings.newSources) {
        order.push_back(place);
    }
    if (!source.named && !event.indexName.empty()) {
        source.named = true;
        details[place].indexName = event.indexName;
        details[place].namedAt = eventCount;
    }
    ++eventCount;
    (foreign ? source.foreign : source.current) = true;
    if (!event.HasValue()) {
        return;
    }
    if (settings.pictureType > 0 && event.address.eventType == settings.pictureType && event.extra == 0) {
        const char* path = static_cast<const char*>(event.GetValue());
        std::vector<std::string>& paths = details[place].picturePaths;
        if (paths.empty() || paths.back() != path) {
            paths.emplace_back(path);
        }
    }
    double value = 0;
    if (!MeasuredValue(event, source.valueKind, value)) {
        return;
    }
    if (!source.measured) {
        source.measured = true;
        source.first = value;
    }
    if (value == value) {
        if (!source.ordered) {
            source.ordered = true;
            source.least = source.greatest = value;
        } else {
            source.least = std::min(source.least, value);
            source.greatest = std::max(source.greatest, value);
        }
    }
}

void ZNREventLoader::ScanEvents(const ScannedMinute& minute, bool newSources, bool elementsHold)
{
    CDispatcher* dispatcher = Dispatcher();
    for (const int number : minute.foreignNumbers) {
        dispatcher->NoteForeignConfiguration(number);
    }
    // Sources are made in the order of their first event; the index elements are named in the order
    // of the events that brought the names.
    std::vector<CESrc*> found(minute.sources.size());
    std::vector<std::pair<std::size_t, std::size_t>> named;
    bool missing = false;
    for (std::size_t i = 0; i < minute.sources.size(); ++i) {
        const ScannedSource& scanned = minute.sources[i];
        const ScannedSourceDetails& details = minute.details[i];
        found[i] = elementsHold && details.element ? details.element
                   : newSources                    ? dispatcher->GetOrCreateEventSource(scanned.address)
                                                   : dispatcher->FindEventSource(scanned.address);
        CESrc* source = found[i];
        if (!source) {
            missing = true;
            continue;
        }
        if (newSources && scanned.named) {
            named.emplace_back(details.namedAt, i);
        }
        if (scanned.current) {
            source->SetCurr();
        }
        if (scanned.foreign) {
            source->SetDiff();
        }
        if (newSources) {
            for (const std::string& path : details.picturePaths) {
                if (!source->GetExtra().empty()) {
                    break;
                }
                ProbePictureSize(*source, path);
            }
        }
        if (scanned.measured) {
            source->UpdateBounds(scanned.first);
            if (scanned.ordered) {
                source->UpdateBounds(scanned.least);
                source->UpdateBounds(scanned.greatest);
            }
        }
    }
    std::sort(named.begin(), named.end());
    for (const auto& [at, i] : named) {
        CISrc* index = found[i]->GetParent();
        if (index && index->GetName().empty()) {
            index->SetName(minute.details[i].indexName);
        }
    }
    if (missing) {
        for (const std::uint32_t i : minute.order) {
            if (!found[i]) {
                m_missingSources.push_back(minute.sources[i].address);
            }
        }
    }
}

// The decoder put the minute's folder in front of the recorded name; the name is looked up below the
// data folder as recorder media spell it, and never leaves it.
void ZNREventLoader::ProbePictureSize(CESrc& source, const std::string& path) const
{
    const std::string& folder = m_vdb ? m_vdb->GetSecondDirectoryPath() : std::string();
    if (folder.empty() || !path.starts_with(folder)) {
        return;
    }
    const std::optional<std::filesystem::path> file = FindContainedPath(folder, path.substr(folder.size()));
    PictureSize size;
    std::string message;
    if (!file || !LoadByExtension(file->string(), size, message)) {
        return;
    }
    std::vector<std::uint8_t> block(8);
    std::memcpy(block.data(), &size.width, 4);
    std::memcpy(block.data() + 4, &size.height, 4);
    source.SetExtra(std::move(block));
}
