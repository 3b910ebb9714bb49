#pragma once

#include "core/ievent_loader.h"
#include "core/iimport_scans.h"
#include "core/ptr_ring_queue.h"
#include "core/source_address.h"
#include "core/time_value.h"
#include "events/minute_directory.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "platform/scan_speculation.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CDispatcher;
class CESrc;
class CEvent;
class CEventQueue;
class CWorkerPool;
class IClock;
class IReportChannel;
class ISourceChannel;
class ITextExportChannel;
class IEventDecodeHooks;
class IEventTypes;
class IGraphSeries;
class ITimeController;
class IVdb;
class IVdbChannelsList;
class IZennorith;
class IZnrUserInterface;
class QTimer;
struct CFindCondition;

// The playback clock of a VDB: reads its minute logs, decodes their lines into events, binds each to
// its event source and, driven by a 100 ms timer, hands every event to the channels bound to its
// source when the playback time reaches it. Normal speed, faster or slower by a factor, or step by
// step. The same object reads time ranges in one pass: the import scans, search, export, play-to-file
// and graph data.
//
// A minute's log is read whole when it starts to play, and its lines are decoded as playback comes
// near them, a few hundred ahead; the next minute's log is read when the last line of the current one
// has been queued. Memory follows the minutes being read, not the length of the recording, and a jump
// decodes only the part of its minute up to the new time.
class ZNREventLoader final : public IEventLoader, public IImportScans
{
public:
    // Minute selectors of SelectMinute and GetMinutePath.
    static constexpr std::uint32_t kFirstMinute = 0x7ffffff0;
    static constexpr std::uint32_t kLastMinute = 0x7ffffff1;
    static constexpr std::uint32_t kNextMinute = 0x7ffffff2;
    static constexpr std::uint32_t kPreviousMinute = 0x7ffffff3;
    static constexpr int kTickMilliseconds = 100;
    // Lines are decoded as playback reaches them: the queue keeps at least this many events ahead,
    // topped up by this many lines at a time.
    static constexpr int kLookahead = 1024;
    static constexpr int kFeedLines = 256;
    // Data time per delivery pass of fast and slow playback.
    static constexpr CTimeValue kSlice = CTimeValue::FromMilliseconds(std::int64_t(200));
    // The mark of a queued error line standing for a recorded line whose time lies outside its minute.
    static constexpr std::int32_t kMisplacedLine = -0x5A4E52;
    // The mark of a queued error line naming a minute of the time index whose log could not be read.
    static constexpr std::int32_t kUnreadMinute = -0x5A4E53;
    // A longer stretch without data between two minutes is skipped; a shorter one plays in real time.
    static constexpr CTimeValue kLongestPlayedGap = CTimeValue::FromMilliseconds(std::int64_t(30000));
    // How many minutes before the time's own a bringing to a time reads for the values still lacking.
    static constexpr int kLookBackMinutes = 3;

    // The VDB's parts (time index, dispatcher, channel list) are taken from it when they are used.
    ZNREventLoader(IZennorith* player, IVdb* vdb);
    ~ZNREventLoader() override;
    ZNREventLoader(const ZNREventLoader&) = delete;
    ZNREventLoader& operator=(const ZNREventLoader&) = delete;

    // The clock of the ticks and pauses (the system's steady clock unless set); it must outlive the
    // loader.
    void SetClock(const IClock& clock);
    // The decode hooks of every reading (the program's unless set).
    void SetDecodeHooks(IEventDecodeHooks* hooks);
    // How many threads decode an import scan's minutes: 0, the default, for one a core (at most eight).
    static void SetScanThreadCount(int count);
    // How many minutes the last scan on several threads kept as they were decoded ahead.
    static std::size_t GetMinutesKeptAhead();

    bool IsPlaying() const override { return m_playing; }
    int GetMode() const override { return m_mode; }
    int64_t GetFactorPercent() const override { return m_factor; }
    double GetFactor() const override { return m_averageSpeed; }
    CESrc* GetStepSource() const override { return m_stepSource; }
    int GetStepSeconds() const override { return m_stepSeconds; }
    CTimeValue GetTimeB() const override { return m_currentTime; }
    ClockStep GetClockStep() const override;

    void Play(int direction) override;
    void Stop(bool endOfData) override;
    void StopIfPlaying() override;
    void SetMode(int mode, CESrc* stepSource, double value) override;
    void Suspend(bool suspend) override;
    bool IsSuspended() const override { return m_suspendCount != 0; }
    bool SetCurrentTime(CTimeValue time) override;
    void ShowCurrentState(ISourceChannel* only) override;
    void ClearStepFlag() override { m_stepInProgress = false; }
    bool PlayToFile(CTimeValue start, CTimeValue end, IReportChannel* logChannel) override;
    bool ExportAsText(CTimeValue start, CTimeValue end, ITextExportChannel* exportChannel) override;

    // Forgets the paths; the current minute becomes the time index's first.
    void Init() override;
    // Sizes the playback queue from the largest minute of the import scan; normal mode, stopped, at
    // the start of the data. The VDB calls both when it opens. False when the queue cannot be made.
    bool PrepareQueue() override;
    bool IsStepMode() const { return m_mode == kModeStep; }
    bool IsTimerRunning() const;
    // What the timer runs every 100 ms: the tick of the mode playback was started in.
    void OnTimer();
    void OnTickNormal(CTimeValue tickTime);
    void OnTickScaled();
    // One step of step mode, forwards or backwards.
    void Step(bool backward);

    // A key, or one of the selectors; false for a key outside the time index's key range.
    bool SelectMinute(std::uint32_t keyOrSelector);
    bool GetMinutePath(std::uint32_t keyOrSelector, std::string& path) const;
    void UpdateMinutePaths();
    bool OpenMinuteFile(std::uint32_t key);
    bool OpenNextMinuteFile();
    bool OpenPrevMinuteFile();
    bool OpenMinuteAt(std::uint32_t key, CTimeValue time);
    // Queues the minute that follows the current one in the time index, whose lines are then fed from
    // the active reader; or the JUMP over a long gap or an unreadable minute, or NODATA after the last
    // minute.
    bool QueueNextMinute();
    void SwapReaders() { m_activeReader ^= 1; }
    // Decodes one whole line into the playback queue; false when an AUDIO event of it was dropped
    // outside normal mode.
    bool QueueLine(const char* line);
    int GetQueuedCount() const { return m_queue.GetCount(); }

    // The import scans: every minute of the time index's key range is decoded once to build the time
    // index and the source tree (new sources), or to check the tree (known sources).
    bool ScanNew() override;
    bool Rescan() override;
    bool ScanMinutesNew();
    bool ScanMinutesKnown();
    // The addresses the known-source scan found without an event source, one per event.
    std::size_t GetFirstDirPosition() const override { return m_missingSources.empty() ? 0 : 1; }
    CSourceAddress GetNextDir(std::size_t& position) const override;
    const std::vector<std::string>& GetScanErrors() const override { return m_scanErrors; }

    // The next (or previous) event after the current time that passes the condition: 1 found and
    // delivered, 0 none, -1 the source never occurs in that direction.
    int Find(CFindCondition& condition, bool backward) override;
    bool CollectGraphData(CTimeValue from, CTimeValue to, const std::vector<IGraphSeries*>& series);

    // The absolute directory of the log whose lines are being decoded.
    const std::string& GetWorkPath() const { return m_workPath; }
    // The work path of the lines this thread is decoding right now; empty when none are.
    static std::string GetDecodingWorkPath();
    const std::string& GetMinutePath() const { return m_minutePath; }
    std::uint32_t GetKey() const { return m_key; }
    CTimeValue GetMinuteBegin() const { return m_minuteBegin; }
    CTimeValue GetMinuteEnd() const { return m_minuteEnd; }

private:
    // Names the work path of the lines this thread is decoding, for the decoders that complete file
    // names with it.
    class DecodingScope
    {
    public:
        explicit DecodingScope(const std::string& workPath);
        ~DecodingScope();
        DecodingScope(const DecodingScope&) = delete;
        DecodingScope& operator=(const DecodingScope&) = delete;

    private:
        const std::string* m_previous;
    };
    // What a reading of a range does with an event; false ends the reading.
    using RangeVisitor = std::function<bool(CEvent& event)>;

    CTimeIndexTable* TimeTable() const;
    CDispatcher* Dispatcher() const;
    IVdbChannelsList* Channels() const;
    ITimeController* TimeController() const;
    IZnrUserInterface* UserInterface() const;
    bool IsVdbOpen() const;
    int EventType(const char* name) const;
    // The record types of pictures and sound, once the recorder base module has registered them.
    void LookUpRecordTypes();
    CTextFileLines& ActiveReader() { return m_readers[std::size_t(m_activeReader)]; }
    CTextFileLines& InactiveReader() { return m_readers[std::size_t(m_activeReader ^ 1)]; }

    bool Start(bool backward);
    void SendCommand(int command);
    void MovePosition();
    void DeleteQueued();
    void Enqueue(CEvent* event);
    void EnqueueCommand(CTimeValue time, int command);
    // Delivers what is due; false when the tick is to end (playback stopped or restarted).
    bool DeliverDue();
    // Decodes the next lines of the minute being played into the queue, or queues the next minute
    // once they are all queued; false when there is nothing more to queue.
    bool FeedLines();
    bool HandleCommand(CEvent& event);
    void AdvanceToQueuedMinute();
    // Reads the minute's log; a recording is evidence, so a log that is only in its archive stays
    // unread. What kept it from being read stays in m_unread.
    bool LoadLog(CTextFileLines& reader, std::uint32_t key);
    // LoadLog; a minute of the time index that did not load waits to be named (NameLeftOut).
    bool ReadLog(CTextFileLines& reader, std::uint32_t key);
    // The minutes of the time index that do not load are counted once a reading (or a playback from its
    // Play) and named in the errors channel unless it still shows their line. The text of the error
    // line for one, empty when it is not to be named; one named as a link when the VDB opened is only
    // counted.
    std::string LeaveOut(std::uint32_t key, const MinuteLogRead& read);
    // Names the minutes that wait, at the playback time: after the reading's resets, which empty the
    // errors channel. A minute that begins after `until` was met past the end of the reading's range:
    // it is dropped.
    void NameLeftOut(std::optional<CTimeValue> until = {});
    // Queues the error lines of the minutes that QueueNextMinute passed over, named when playback
    // reaches the time.
    void QueueLeftOut(CTimeValue time);
    // The playback time of the program, which error lines carry whichever loader met them.
    CTimeValue PlaybackTime() const;
    // Starts a reading: no minute is left out yet.
    void StartReading();
    bool TakeMinuteRange(std::uint32_t key);
    // The minute of the time, or the first after it (backward: before it) of the time index that loads,
    // positioned for a forward (or backward) reading; false when the time lies outside the time index or
    // no such minute loads.
    bool PositionReader(CTimeValue time, bool backward);
    // What a step goes to: the time whose second the windows show, and the step source's event.
    struct StepTarget
    {
        std::optional<CTimeValue> shown;
        std::optional<CTimeValue> event;
    };
    // The step source's last event at or before the time, read backward without delivering.
    std::optional<CTimeValue> StepSourceBefore(CTimeValue current);
    // Delivers the lines from the reader on up to the end of the target's second, and true with the
    // reader before the first line past it; a target without a time takes the step source's first
    // event from `current` on. False at the end of the data.
    bool StepForward(StepTarget& target, CTimeValue current);
    // The next non-empty line of a reading across minutes, cut to 255 characters; the queue's time base
    // follows the minute. False at the end of the data.
    bool ReadLine(CEventQueue& queue, bool backward, std::string& line);
    void Decode(CEventQueue& queue, const char* line, std::vector<CEvent*>& events);
    // The event's time, or the minute's begin for an event without one; false when neither is valid.
    bool FixTime(CEvent& event) const;
    void BindSource(CEvent& event) const;
    // Reads forward from the positioned reader: every event from `from` on goes to the visitor, the
    // first one after `to` ends the reading. The status bar's progress follows the time.
    void ReadRange(CTimeValue from, CTimeValue to, const RangeVisitor& visit);
    // Shows the channel's file error once; true when there was one.
    static bool ReportFileError(const ITextExportChannel& channel, bool& reported);
    using SubAddress = std::pair<std::int32_t, std::int32_t>;
    // The minutes read before the tree had a sub source their decoders asked for, by that sub source.
    using WaitingMinutes = std::map<SubAddress, std::vector<std::uint32_t>>;
    // What every event of a source updates in the scan's notes of a minute, kept apart from the rest so
    // that a minute's sources stay in few cache lines.
    struct ScanSettings;
    struct ScannedSource
    {
        CSourceAddress address;
        // The kind of the source's values, asked of the event types once a minute.
        int valueKind = 0;
        // The place of the source whose event followed this one's the last time: a minute's lines come
        // round in much the same order, so that this mostly saves the lookup.
        std::uint32_t next = 0;
        // Events recorded under the VDB's configuration, under another.
        bool current = false;
        bool foreign = false;
        // An event brought an index name.
        bool named = false;
        // The bounds as the source would take the values one by one: the first value, then the
        // least and greatest of those that compare (a NaN first sticks, a NaN later is passed over).
        bool measured = false;
        bool ordered = false;
        double first = 0;
        double least = 0;
        double greatest = 0;
    };
    // The rest of what the scan keeps of a source, at the same place.
    struct ScannedSourceDetails
    {
        // The first index name an event brought and the place of that event in the minute.
        std::string indexName;
        std::size_t namedAt = 0;
        // The files picture events named, kept while the source may still lack its picture size.
        std::vector<std::string> picturePaths;
        // The tree's source, when a worker found it there; else it is looked up when the minute is
        // taken.
        CESrc* element = nullptr;
    };
    // What a scan notes of a minute's events, source by source in the order of first appearance.
    struct ScannedMinute
    {
        void Clear();
        void Note(const CEvent& event, const ScanSettings& settings);
        // The place of the address's source, made when the minute has none yet.
        std::uint32_t PlaceOf(const CSourceAddress& address, const IEventTypes* types);
        std::uint32_t LookUp(const CSourceAddress& address, const IEventTypes* types);

        std::vector<ScannedSource> sources;
        std::vector<ScannedSourceDetails> details;
        // The place of the last event's source, and of the source whose event followed it the last time.
        std::uint32_t last = 0;
        std::uint32_t expected = 0;
        // Places of `sources` by address (open addressing; -1 empty).
        std::vector<std::int32_t> buckets;
        // The source of each event in turn, kept for the known-source scan's missing list.
        std::vector<std::uint32_t> order;
        std::size_t eventCount = 0;
        std::vector<int> foreignNumbers;
        std::vector<SubAddress> missingSubs;
        bool foreign = false;
    };
    // One minute decoded by the scan, with all it has to tell the tree, the time index and the list of
    // errors.
    struct MinuteScan
    {
        std::uint32_t key = 0;
        bool hasEntry = false;
        // The decode stopped before the log's end.
        bool cut = false;
        CTimeIndexEntry entry;
        ScannedMinute notes;
        std::vector<std::string> errors;
    };
    // What every minute of one scan decodes with.
    struct ScanSettings
    {
        std::string folder;
        const IEventTypes* types = nullptr;
        int configType = 0;
        int configNumber = 0;
        int pictureType = 0;
        bool newSources = true;
    };
    // A minute decoded ahead on a worker thread, with what tells whether it holds.
    struct AheadMinute
    {
        MinuteScan scan;
        std::optional<CScanSpeculation> speculation;
        std::set<std::string> skippedLinks;
        // The tree's size when the minute was handed out.
        std::size_t treeElements = 0;
        // Taking the minute, past installing what it carries, changes what decoding reads: the tree's
        // shape, an index name, a picture's size, the configuration.
        bool changesShared = true;
        // Taking it adds sources to the tree.
        bool bringsSources = false;
    };
    // The minutes handed out to the workers and not yet taken: the one of the key at index i decodes
    // into minutes[i % size], so a minute's place comes free when it is taken.
    struct AheadRing
    {
        AheadRing(std::size_t places, int threads) : minutes(places), readers(std::size_t(threads)) {}
        AheadMinute& At(std::size_t index) { return minutes[index % minutes.size()]; }

        std::vector<AheadMinute> minutes;
        std::vector<CTextFileLines> readers;
        // Set while the workers finish before a minute that brings sources is taken: what they decode
        // after reading the tree would be thrown away, so they stop early.
        std::atomic<bool> abandon = false;
    };
    // The state of one scan as it takes its minutes in order.
    struct ScanRun
    {
        ScanSettings settings;
        std::vector<CTimeIndexEntry> entries;
        WaitingMinutes waiting;
        // The scan's own reader: the playback's stay as they were.
        CTextFileLines reader;
        MinuteScan scan;
        int visited = 0;
        int subs = 0;
    };
    // The scan's minutes decoded ahead on the workers, and where the scan is in taking them.
    struct AheadScan;
    bool ScanMinutes(bool newSources);
    void ScanAhead(ScanRun& run, const std::vector<std::uint32_t>& keys, int threads);
    // Hands out the minutes up to how far ahead the scan decodes, starting the workers when they
    // stopped.
    void HandOut(AheadScan& scan) const;
    // Has the workers decode the minutes handed out from the one at first on.
    void StartDecoding(AheadScan& scan) const;
    // Taking the minute while the workers decode changes nothing they read, once what it deferred is
    // put off until they are idle.
    bool Streams(const AheadMinute& ahead, std::size_t treeElements) const;
    void TakeStreaming(AheadScan& scan, AheadMinute& ahead);
    // Takes the minute once the workers are idle; false when it is to be decoded again instead.
    bool TakeWhenIdle(AheadScan& scan, AheadMinute& ahead);
    // Takes a minute while the workers are idle: the one decoded ahead, or, when that refused, the
    // minute decoded in order.
    void TakeAlone(ScanRun& run, std::uint32_t key, AheadMinute& ahead);
    static void Install(AheadMinute& ahead);
    // Takes the next minute: one decoded ahead whose carried state is installed, or, without one, the
    // minute decoded in order; with elementsHold the sources its worker found are taken as found.
    void TakeMinute(ScanRun& run, std::uint32_t key, const AheadMinute* installed, bool elementsHold);
    // The tree's sources of the minute's addresses, and whether taking it changes what decoding reads.
    static void FindElements(const CDispatcher& dispatcher, bool newSources, AheadMinute& ahead);
    // The minute read the tree, which has grown since the minute was handed out, or was cut short.
    static bool Outgrown(const AheadMinute& ahead, std::size_t treeElements);
    // A new picture source takes the size of its first readable picture as its EXTRA block.
    void ProbePictureSize(CESrc& source, const std::string& path) const;
    void ReadWaitingMinutes(const ScanSettings& settings, WaitingMinutes& waiting, CTextFileLines& reader,
                            MinuteScan& scan, const std::function<void()>& pump);
    static void KeepInTimeOrder(std::vector<CTimeIndexEntry>& entries);
    // Decodes the minute's log (unpacked from its archive when it has none) into the scan; what cannot
    // be read is noted among its errors. It changes nothing outside the scan and the reader. Once
    // abandon is set, a decode ahead that read the tree is cut short.
    void DecodeMinute(std::uint32_t key, const ScanSettings& settings, IEventDecodeHooks* hooks,
                      CTextFileLines& reader, MinuteScan& scan, const std::atomic<bool>* abandon) const;
    // Decodes the minute and applies it; false when the minute has no log or no times, and so no
    // time-index entry.
    bool ScanMinute(std::uint32_t key, const ScanSettings& settings, CTextFileLines& reader,
                    MinuteScan& scan);
    // The minute's errors go to the scan's list and its events into the source tree, or into the list
    // of missing sources.
    bool ApplyMinute(const MinuteScan& scan, bool newSources, bool elementsHold);
    // Shows what the last scan gathered, when anything, through the import's dialogs.
    void ShowScanErrors() const;
    // With elementsHold the sources a worker found are taken as found.
    void ScanEvents(const ScannedMinute& minute, bool newSources, bool elementsHold);
    // The channels a bringing to a time reaches: every one, or those asked (compared only, in order).
    struct Reach
    {
        bool all = false;
        std::vector<const ISourceChannel*> asked;
        bool Has(const ISourceChannel* channel) const;
    };
    // Brings the channels to the recording's state at `until`, reading what they need once: the lines
    // of its minute up to it, and before them, read backward over at most kLookBackMinutes minutes, the
    // last event of each source that a window showing last values still lacks. They go as
    // UPDATE_NON_SHOW, then one SHOW at `until` (left to the caller without `show`), after a reset when
    // all are reached. The reader then stands before the first line past `until`; false when no minute
    // from its own on loads. For a start the reset is followed by START_PLAY, the lines at `until` are
    // left to play, a start in a gap or an unreadable minute moves to the minute it plays, and in real
    // time the sound it starts within is named; otherwise sound stays out.
    bool BringTo(CTimeValue until, const Reach& reach, bool start = false, bool show = true);
    // The sources whose channels in reach show last values, and among them those that share such a
    // channel with another: a channel fed by several shows the one heard last.
    struct ValueSourceSets
    {
        std::unordered_set<const CESrc*> lacking;
        std::unordered_set<const CESrc*> shared;
    };
    ValueSourceSets ValueSources(const Reach& reach) const;
    // A read line's events, kept past their delivery while one of them is a source's last.
    using KeptLine = std::shared_ptr<const std::vector<std::unique_ptr<CEvent>>>;
    struct LastLine
    {
        std::size_t number = 0;
        KeptLine events;
    };
    using LastLines = std::unordered_map<const CESrc*, LastLine>;
    // Delivers the events in reach of a line of the minute read forward, each UPDATE as UPDATE_NON_SHOW,
    // and keeps the line while it holds a shared source's last event.
    void DeliverLine(std::vector<std::unique_ptr<CEvent>> events, std::size_t number, const Reach& reach,
                     bool sound, ValueSourceSets& sources, LastLines& last);
    // The last event before the minute of each source still lacking, in time order: the channels fed.
    std::unordered_set<const ISourceChannel*> LookBack(CTimeValue until, const Reach& reach,
                                                       std::unordered_set<const CESrc*>& lacking);
    // The minute's last events of the shared sources, again in their order, to the channels the look
    // back fed: these end on the newest value as they would have playing.
    static void DeliverAgain(const LastLines& last, const std::unordered_set<const ISourceChannel*>& fed);
    // The SHOW at the time to the channels in reach.
    void Show(CTimeValue time, const Reach& reach);
    // What the windows are brought to while stopped: the playback time, in step mode the end of the
    // second it shows.
    CTimeValue ShownUntil() const;
    // The catch-up asked for while stopped: all windows after a reset, or only those of new windows.
    void CatchUp();
    // Forgets what was asked for: the windows are brought there otherwise.
    void DropCatchUp();
    // Moves to the found event, starts playback again when it was running, and hands the event and
    // its ancestors to the channels of its source.
    void DeliverFound(CEvent& found, bool restart);

    IZennorith* m_player;
    IVdb* m_vdb;
    const IClock* m_clock;
    IEventDecodeHooks* m_hooks = nullptr;
    std::unique_ptr<QTimer> m_timer;
    bool m_timerScaled = false;
    // Runs CatchUp once the event loop is back: a time moved and windows made in one command are
    // caught up once, after the resets their callers send.
    std::unique_ptr<QTimer> m_catchUp;
    bool m_catchUpAll = false;
    // Compared only: a channel gone since it asked is never reached.
    std::vector<const ISourceChannel*> m_catchUpChannels;

    // Owned events, in the order they are due.
    CTypedPtrRingQueue<CEvent> m_queue;
    // Decodes the lines of playback and of the range readings, one at a time.
    std::unique_ptr<CEventQueue> m_lineQueue;
    std::array<CTextFileLines, 2> m_readers;
    int m_activeReader = 0;

    CTimeValue m_tickBase;
    // The last step as other threads read it (the sound streams).
    void NoteClockStep(CTimeValue steadyNow);
    std::atomic<std::int64_t> m_stepPlaybackMs{0};
    std::atomic<std::int64_t> m_stepSteadyMs{-1};
    CTimeValue m_minuteBegin;
    CTimeValue m_minuteEnd;
    CTimeValue m_startTime;
    CTimeValue m_currentTime;
    CTimeValue m_suspendedAt;
    std::int64_t m_factor = 100;
    double m_averageSpeed = 0;
    CTimeValue m_statisticsStart;
    int m_statisticsTicks = 0;

    std::string m_minutePath;
    std::string m_workPath;
    int m_index = 0;
    std::uint32_t m_key = 0;
    // The time-index entry of the minute that QueueNextMinute queued; -1 for none.
    int m_queuedIndex = -1;
    // Lines of the active reader wait to be decoded.
    bool m_feeding = false;
    // A minute started; the next one is to be queued after its lines.
    bool m_nextMinuteDue = false;
    int m_pictureType = 0;
    int m_audioType = 0;

    int m_mode = kModeNormal;
    bool m_playing = false;
    bool m_pendingShow = false;
    bool m_stepInProgress = false;
    bool m_skipSelect = false;
    int m_suspendCount = 0;
    CESrc* m_stepSource = nullptr;
    int m_stepSeconds = 1;

    // Why the last log did not load, and the minutes of the time index left out since the reading (or
    // the playback) started.
    MinuteLogRead m_unread;
    std::set<std::uint32_t> m_leftOut;
    // The minutes of the time index met since and not named yet.
    struct UnreadMinute
    {
        std::uint32_t key = 0;
        CTimeValue begin;
        MinuteLogRead read;
    };
    std::vector<UnreadMinute> m_unnamed;

    std::vector<CSourceAddress> m_missingSources;
    std::vector<std::string> m_scanErrors;
};

// Makes ZNREventLoader the playback clock of every VDB made from now on (SetEventLoaderFactory).
void RegisterEventLoaderFactory();
