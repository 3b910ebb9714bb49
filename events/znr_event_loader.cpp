/*
 * Plays a recording: a timer moves the playback time on, and events whose time has come leave a
 * queue for their source channels or for HandleCommand. Start brings the windows to the current
 * time and starts the timer; each tick then runs DeliverDue, which refills the queue through
 * FeedLines, QueueLine and QueueNextMinute before it hands events out. The minute being fed can be
 * ahead of the one being played, so NEW_EVENTFILE commands in the queue mark where the played
 * minute changes. Queued events belong to this loader and are deleted after delivery or when
 * playback stops.
 */
#include "events/znr_event_loader.h"

#include "core/event_types.h"
#include "core/itime_controller.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/vdb_data_file.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/iplayback_display.h"
#include "events/isource_channel.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "platform/clock.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

// The playback queue holds the rest of the current minute and the whole next one; past that it grows
// by half its size, so no event of a minute larger than any the scan saw is lost.
constexpr std::int32_t kQueueStart = 1000;
constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();

const IClock& SystemClock()
{
    static const CSystemClock clock;
    return clock;
}

// Scan workers decode on threads of their own.
thread_local const std::string* g_decoding = nullptr;

} // namespace

// Keeps the address of the path, not a copy, so the string has to outlive the scope. Scopes nest:
// the destructor puts back the path that was in force before.
ZNREventLoader::DecodingScope::DecodingScope(const std::string& workPath) : m_previous(g_decoding)
{
    g_decoding = &workPath;
}

ZNREventLoader::DecodingScope::~DecodingScope()
{
    g_decoding = m_previous;
}

ZNREventLoader::ZNREventLoader(IZennorith* player, IVdb* vdb)
    : m_player(player), m_vdb(vdb), m_clock(&SystemClock()), m_timer(std::make_unique<QTimer>()),
      m_queue(kQueueStart, kQueueStart, kUnbounded, false), m_lineQueue(std::make_unique<CEventQueue>(false))
{
    m_timer->setInterval(kTickMilliseconds);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { OnTimer(); });
}

ZNREventLoader::~ZNREventLoader()
{
    m_timer->stop();
    DeleteQueued();
}

void ZNREventLoader::SetClock(const IClock& clock)
{
    m_clock = &clock;
}

// The line queue takes its hooks when it is built, so it is replaced; a window set on the old one
// and lines it still holds are lost.
void ZNREventLoader::SetDecodeHooks(IEventDecodeHooks* hooks)
{
    m_hooks = hooks;
    m_lineQueue = std::make_unique<CEventQueue>(false, hooks);
}

std::string ZNREventLoader::GetDecodingWorkPath()
{
    return g_decoding ? *g_decoding : std::string();
}

CTimeIndexTable* ZNREventLoader::TimeTable() const
{
    return m_vdb ? m_vdb->GetTimeTable() : nullptr;
}

CDispatcher* ZNREventLoader::Dispatcher() const
{
    return m_vdb ? m_vdb->GetDispatcher() : nullptr;
}

IVdbChannelsList* ZNREventLoader::Channels() const
{
    return m_vdb ? m_vdb->GetChannelsList() : nullptr;
}

ITimeController* ZNREventLoader::TimeController() const
{
    return m_player ? m_player->GetTimeController() : nullptr;
}

IZnrUserInterface* ZNREventLoader::UserInterface() const
{
    return m_player ? m_player->GetUserInterface() : nullptr;
}

bool ZNREventLoader::IsVdbOpen() const
{
    return m_vdb && m_vdb->IsOpen();
}

int ZNREventLoader::EventType(const char* name) const
{
    IEventTypes* types = m_player ? m_player->GetEventTypes() : nullptr;
    return types ? types->FindByName(name) : 0;
}

void ZNREventLoader::LookUpRecordTypes()
{
    if (m_pictureType <= 0 || m_audioType <= 0) {
        m_pictureType = EventType("PICTURE");
        m_audioType = EventType("AUDIO");
    }
}

bool ZNREventLoader::IsTimerRunning() const
{
    return m_timer->isActive();
}

void ZNREventLoader::SendCommand(int command)
{
    if (IVdbChannelsList* channels = Channels()) {
        channels->SendCommand(command);
    }
}

void ZNREventLoader::MovePosition()
{
    if (ITimeController* controller = TimeController()) {
        controller->SetPosition(m_currentTime, 1);
    }
}

void ZNREventLoader::DeleteQueued()
{
    while (CEvent* event = m_queue.PopHead()) {
        delete event;
    }
}

// Takes the event over: a refused one is deleted at once, so the caller must not touch it after
// this call.
void ZNREventLoader::Enqueue(CEvent* event)
{
    if (!m_queue.Push(event)) {
        delete event;
    }
}

void ZNREventLoader::EnqueueCommand(CTimeValue time, int command)
{
    Enqueue(CEvent::CEventCommand(time, command));
}

void ZNREventLoader::Init()
{
    m_minutePath.clear();
    if (const CTimeIndexTable* table = TimeTable()) {
        m_key = table->GetFirstKey();
    }
    UpdateMinutePaths();
}

bool ZNREventLoader::PrepareQueue()
{
    const CDispatcher* dispatcher = Dispatcher();
    // Two and a quarter times the dispatcher's largest count: 4000 events ask for 9000 places and
    // a growth step of 4500, while 400 ask for 900 and a queue of 1000 stays as it is.
    const auto largest = std::int32_t(std::trunc((dispatcher ? dispatcher->GetMaxEventsCount() : 0) * 2.25));
    if (m_queue.GetCapacity() < largest) {
        DeleteQueued();
        try {
            m_queue.Init(largest, std::max(largest / 2, kQueueStart), kUnbounded, false);
        } catch (const std::bad_alloc&) {
            m_queue.Init(kQueueStart, kQueueStart, kUnbounded, false);
            return false;
        }
    }
    m_mode = kModeNormal;
    m_playing = false;
    m_suspendCount = 0;
    const CTimeIndexTable* table = TimeTable();
    m_currentTime = table ? table->GetStartTime() : CTimeValue();
    return true;
}

// Minutes

bool ZNREventLoader::GetMinutePath(std::uint32_t keyOrSelector, std::string& path) const
{
    const CTimeIndexTable* table = TimeTable();
    if (!table) {
        return false;
    }
    std::uint32_t key = keyOrSelector;
    switch (keyOrSelector) {
    case kFirstMinute:
        key = table->GetFirstKey();
        break;
    case kLastMinute:
        key = table->GetLastKey();
        break;
    case kNextMinute:
        key = m_key + 1;
        break;
    case kPreviousMinute:
        if (m_key == 0) {
            return false;
        }
        key = m_key - 1;
        break;
    default:
        break;
    }
    // The first and last key are the range's own ends and need no test. For a step to the
    // neighbour, this test is what ends the loops of OpenNextMinuteFile and OpenPrevMinuteFile at
    // the ends of the range.
    if (keyOrSelector != kFirstMinute && keyOrSelector != kLastMinute && !table->IsValidMinute(key)) {
        return false;
    }
    path = m_vdb->GetSecondDirectoryPath() + MinuteDirectoryPath(key);
    return true;
}

bool ZNREventLoader::SelectMinute(std::uint32_t keyOrSelector)
{
    std::string path;
    // The path itself is not used: the call decides whether the selection is allowed, so m_key
    // moves only when it is, and it also proves that the time table exists.
    if (!GetMinutePath(keyOrSelector, path)) {
        return false;
    }
    const CTimeIndexTable* table = TimeTable();
    switch (keyOrSelector) {
    case kFirstMinute:
        m_key = table->GetFirstKey();
        break;
    case kLastMinute:
        m_key = table->GetLastKey();
        break;
    case kNextMinute:
        ++m_key;
        break;
    case kPreviousMinute:
        --m_key;
        break;
    default:
        m_key = keyOrSelector;
        break;
    }
    UpdateMinutePaths();
    return true;
}

void ZNREventLoader::UpdateMinutePaths()
{
    m_minutePath = MinuteDirectoryPath(m_key);
}

bool ZNREventLoader::LoadLog(CTextFileLines& reader, std::uint32_t key)
{
    const std::string data = m_vdb ? m_vdb->GetSecondDirectoryPath() : std::string();
    const std::string directory = data + MinuteDirectoryPath(key);
    m_workPath = directory;
    // Emptied first, so that a linked minute, for which LoadMinuteLog is not called, carries no
    // file name and LeaveOut returns no text for it.
    m_unread = {};
    // A linked minute folder was named as the VDB opened: it is passed by like a missing one.
    return !IsLinkedMinute(data, key) && LoadMinuteLog(reader, directory, m_unread);
}

bool ZNREventLoader::ReadLog(CTextFileLines& reader, std::uint32_t key)
{
    if (LoadLog(reader, key)) {
        return true;
    }
    // The keys between the minutes of the time index have no minute to miss.
    const CTimeIndexTable* table = TimeTable();
    int index = 0;
    CTimeValue begin;
    CTimeValue end;
    if (table && table->GetMinuteRange(key, index, begin, end)) {
        // Only noted here; NameLeftOut shows it later, or QueueLeftOut queues it to be shown when
        // playback gets there.
        m_unnamed.push_back({key, begin, m_unread});
    }
    return false;
}

std::string ZNREventLoader::LeaveOut(std::uint32_t key, const MinuteLogRead& read)
{
    m_leftOut.insert(key);
    if (read.file.empty()) {
        return {};
    }
    std::string text = "Cannot read the recorded minute " + read.file + ": " + read.cause;
    if (!read.archive.empty()) {
        text += "; the archive " + read.archive + " beside it was not unpacked";
    }
    // Named again only once its line has gone: a reset or Clear emptied the list, or newer lines pushed
    // it out.
    const IVdbChannelsList* channels = Channels();
    return channels && !channels->ShowsError(text) ? text : std::string();
}

void ZNREventLoader::NameLeftOut(std::optional<CTimeValue> until)
{
    IVdbChannelsList* channels = Channels();
    for (const UnreadMinute& minute : m_unnamed) {
        // A later minute is neither named nor marked as left out, yet it goes from the list with
        // the others below.
        if (until && minute.begin > *until) {
            continue;
        }
        if (const std::string text = LeaveOut(minute.key, minute.read); channels && !text.empty()) {
            channels->SendError(text, PlaybackTime());
        }
    }
    m_unnamed.clear();
}

void ZNREventLoader::QueueLeftOut(CTimeValue time)
{
    for (const UnreadMinute& minute : m_unnamed) {
        if (const std::string text = LeaveOut(minute.key, minute.read); !text.empty()) {
            CEvent* error = new CEvent(text.c_str());
            error->time = time;
            error->SetExtra(kUnreadMinute);
            Enqueue(error);
        }
    }
    m_unnamed.clear();
}

// Called from Play and not from Start, so the restart after a JUMP keeps the record of minutes
// left out.
void ZNREventLoader::StartReading()
{
    m_leftOut.clear();
    m_unnamed.clear();
}

CTimeValue ZNREventLoader::PlaybackTime() const
{
    const IEventLoader* playback = m_player ? m_player->GetEventLoader() : nullptr;
    return playback ? playback->GetTimeB() : m_currentTime;
}

// The minute's index and span from the time index; an unlisted minute has no span.
bool ZNREventLoader::TakeMinuteRange(std::uint32_t key)
{
    const CTimeIndexTable* table = TimeTable();
    int index = 0;
    if (table && table->GetMinuteRange(key, index, m_minuteBegin, m_minuteEnd)) {
        m_index = index;
        return true;
    }
    m_minuteBegin = m_minuteEnd = CTimeValue();
    return false;
}

bool ZNREventLoader::OpenMinuteFile(std::uint32_t key)
{
    if (!SelectMinute(key) || !ReadLog(ActiveReader(), m_key)) {
        return false;
    }
    TakeMinuteRange(key);
    return true;
}

// Tries the keys one by one. Numbers between two minutes simply fail to load, and a listed minute
// that fails is noted by ReadLog; on false m_key is left on the last key reached.
bool ZNREventLoader::OpenNextMinuteFile()
{
    while (SelectMinute(kNextMinute)) {
        if (ReadLog(ActiveReader(), m_key)) {
            TakeMinuteRange(m_key);
            return true;
        }
    }
    return false;
}

bool ZNREventLoader::OpenPrevMinuteFile()
{
    while (SelectMinute(kPreviousMinute)) {
        if (ReadLog(ActiveReader(), m_key)) {
            TakeMinuteRange(m_key);
            ActiveReader().Rewind(1);
            return true;
        }
    }
    return false;
}

bool ZNREventLoader::OpenMinuteAt(std::uint32_t key, CTimeValue time)
{
    if (!SelectMinute(key) || !ReadLog(ActiveReader(), m_key)) {
        return false;
    }
    TakeMinuteRange(key);
    // The command stands at the wanted time, but the lines are checked against the whole minute.
    // For a minute from 60000 to 120000 opened at 75000, m_minuteBegin becomes 75000 and the
    // window stays 60000 to 120000.
    const CTimeValue minuteBegin = m_minuteBegin;
    m_minuteBegin = time;
    EnqueueCommand(m_minuteBegin, NEW_EVENTFILE);
    m_lineQueue->SetWindow(minuteBegin, m_minuteEnd);
    m_feeding = true;
    return true;
}

// True means ask again, even if this call added nothing; false means that nothing can be fed until
// the next NEW_EVENTFILE is delivered.
bool ZNREventLoader::FeedLines()
{
    if (m_feeding) {
        // Lines are handed out terminated in the reader's buffer.
        std::string_view line;
        // m_feeding turns false only when the reader has no further line. When the line limit ends
        // the loop, NextLine is not called, and the next call goes on from there.
        for (int n = 0; n < kFeedLines && (m_feeding = ActiveReader().NextLine(line)); ++n) {
            QueueLine(line.data());
        }
        return true;
    }
    // Set when a NEW_EVENTFILE is delivered, which keeps the reading no more than one minute ahead
    // of the playing.
    if (m_nextMinuteDue) {
        m_nextMinuteDue = false;
        QueueNextMinute();
        return true;
    }
    return false;
}

// One line can give several events. False means that a sound was left out because playback is not
// in normal mode; the rest of the line is queued all the same.
bool ZNREventLoader::QueueLine(const char* line)
{
    LookUpRecordTypes();
    const int pictureType = m_pictureType;
    const int audioType = m_audioType;
    const CDispatcher* dispatcher = Dispatcher();
    {
        const DecodingScope decoding(m_workPath);
        m_lineQueue->AddLine(line);
        m_lineQueue->Resolve();
    }
    bool whole = true;
    bool misplaced = false;
    for (CEvent* event = nullptr; m_lineQueue->RemoveHead(event);) {
        if (!m_lineQueue->IsInMinute(event->time)) {
            misplaced = true;
            delete event;
            continue;
        }
        event->source = dispatcher ? dispatcher->FindEventSource(event->address) : nullptr;
        const int type = event->address.eventType;
        const bool preload = type != 0 && ((type == pictureType && m_mode != kModeStep) ||
                                           (type == audioType && m_mode == kModeNormal));
        if (type != 0 && type == audioType && m_mode != kModeNormal) {
            // Sound plays only in real time; the line's other events still play.
            delete event;
            whole = false;
            continue;
        }
        // Must come before Enqueue, which may delete the event.
        if (preload && event->source) {
            const std::vector<ISourceChannel*>& channels = event->source->Channels();
            for (std::size_t i = 0; i < channels.size(); ++i) {
                channels[i]->PreloadEvent(event);
            }
        }
        Enqueue(event);
    }
    if (misplaced) {
        // Its time would hold back every event behind it: the line is an error where it stands.
        CEvent* error = new CEvent((std::string("Time offset outside its minute: ") + line).c_str());
        const CTimeValue place = m_lineQueue->GetWindowEnd();
        error->time = place.IsValid() ? place : m_lineQueue->GetBaseTime();
        error->SetExtra(kMisplacedLine);
        Enqueue(error);
    }
    return whole;
}

bool ZNREventLoader::QueueNextMinute()
{
    const CTimeIndexTable* table = TimeTable();
    if (!table) {
        EnqueueCommand(CTimeValue::Zero(), NODATA);
        return false;
    }
    // A minute whose log no longer reads is passed over, as Start passes over it, and named when
    // playback reaches it; with none left the data ends here.
    const CTimeIndexEntry current = table->CopyEntry(m_index);
    int next = m_index + 1;
    CTimeIndexEntry following;
    for (; next < table->GetCount(); ++next) {
        following = table->CopyEntry(next);
        // Read into the reader not in use, which becomes the active one only when the minute is
        // really taken.
        if (ReadLog(InactiveReader(), following.key)) {
            break;
        }
    }
    if (next >= table->GetCount()) {
        QueueLeftOut(current.end);
        EnqueueCommand(CTimeValue::Zero(), NODATA);
        return false;
    }
    // A JUMP leaves m_feeding false, so nothing more is queued; HandleCommand then starts playback
    // anew behind the gap instead of letting it run through empty time.
    if (following.begin - current.end > kLongestPlayedGap) {
        // The restart meets the minutes passed over again and names them after its reset.
        m_unnamed.clear();
        EnqueueCommand(current.end, JUMP);
        return true;
    }
    QueueLeftOut(current.end);
    // The next minute is entered where the current one ends, so a gap short enough to play counts
    // to the minute after it, as in Locate. With 0 to 60000 followed by 61000 to 121000, the
    // command stands at 60000 and the window begins at 61000. m_index stays until the command is
    // delivered, because the old minute is still playing.
    m_minuteBegin = current.end;
    m_queuedIndex = next;
    EnqueueCommand(m_minuteBegin, NEW_EVENTFILE);
    m_lineQueue->SetWindow(following.begin, following.end);
    SwapReaders();
    m_feeding = true;
    return true;
}

// The second half of QueueNextMinute, run when playback reaches the minute. m_minuteBegin was set
// when it was queued; -1 marks that none is waiting.
void ZNREventLoader::AdvanceToQueuedMinute()
{
    const CTimeIndexTable* table = TimeTable();
    if (!table || m_queuedIndex < 0) {
        return;
    }
    const CTimeIndexEntry entry = table->CopyEntry(m_queuedIndex);
    m_index = m_queuedIndex;
    m_queuedIndex = -1;
    m_key = entry.key;
    m_minuteEnd = entry.end;
    UpdateMinutePaths();
}

// Playing

void ZNREventLoader::Play(int direction)
{
    // The start brings the windows there itself.
    DropCatchUp();
    StartReading();
    Start(direction != 0);
}

// True also when there was nothing to start: already playing, a step done instead, or a mode that
// does not play.
bool ZNREventLoader::Start(bool backward)
{
    if (!IsVdbOpen()) {
        return false;
    }
    if (m_playing) {
        return true;
    }
    DeleteQueued();
    if (m_mode == kModeStep) {
        Step(backward);
        return true;
    }
    if (m_mode != kModeNormal && m_mode != kModeFastSlow) {
        return true;
    }
    // The windows take the recording's state at the start, then play on from the line after it; a minute
    // whose log no longer reads is passed over.
    if (!BringTo(m_currentTime, Reach{true, {}}, true)) {
        return false;
    }
    EnqueueCommand(m_minuteBegin, NEW_EVENTFILE);
    m_lineQueue->SetWindow(m_minuteBegin, m_minuteEnd);
    m_feeding = true;
    m_queuedIndex = -1;
    m_nextMinuteDue = false;
    // Fixed for the whole run: a later SetMode changes m_mode at once, but the kind of tick only
    // at the next start.
    m_timerScaled = m_mode == kModeFastSlow;
    m_timer->start();
    const CTimeValue now = Ms(m_clock->Steady().count());
    m_tickBase = now;
    m_startTime = m_currentTime;
    NoteClockStep(now);
    m_statisticsStart = now;
    m_statisticsTicks = 0;
    m_averageSpeed = 0;
    m_playing = true;
    // The first NEW_EVENTFILE belongs to the minute already open, so HandleCommand must not
    // advance for it.
    m_skipSelect = true;
    m_stepInProgress = false;
    return true;
}

// A pause ends with the stop: the count goes to 0, and a resume that comes later finds nothing to
// undo.
void ZNREventLoader::Stop(bool endOfData)
{
    SendCommand(STOP_PLAY);
    m_playing = false;
    m_suspendCount = 0;
    m_timer->stop();
    m_averageSpeed = 0;
    SendCommand(endOfData ? STOP_SOUND_END_DATA : STOP_SOUND);
    DeleteQueued();
    m_feeding = false;
    m_nextMinuteDue = false;
    // Nobody else notices that the data ran out.
    if (IPlaybackDisplay* display = endOfData ? GetPlaybackDisplay() : nullptr) {
        display->UpdateModeIndicator();
    }
}

void ZNREventLoader::StopIfPlaying()
{
    if (IsVdbOpen() && m_playing) {
        Stop(false);
    }
}

void ZNREventLoader::Suspend(bool suspend)
{
    if (!m_playing) {
        return;
    }
    const CTimeValue now = Ms(m_clock->Steady().count());
    if (suspend) {
        if (++m_suspendCount == 1) {
            m_suspendedAt = now;
            SendCommand(PAUSE_SOUND);
        }
    } else if (m_suspendCount > 0 && --m_suspendCount == 0) {
        // Moves the base on by the length of the pause. Base 1000, paused at 5000 and resumed at
        // 8000 gives base 4000, so 4000 ms have been played at both moments. Nested pauses count
        // once, from the first to the last.
        m_tickBase += now - m_suspendedAt;
        SendCommand(RESUME_SOUND);
    }
}

void ZNREventLoader::SetMode(int mode, CESrc* stepSource, double value)
{
    switch (mode) {
    case kModeNormal:
        break;
    case kModeFastSlow:
        // The playback time covered in one tick, in milliseconds, at 100 for each unit of speed:
        // 2.5 gives 250.
        m_factor = std::int64_t(std::trunc(std::abs(value * 100 + 0.5)));
        break;
    case kModeStep:
        m_stepSource = stepSource;
        if (!stepSource) {
            m_stepSeconds = int(std::trunc(value + 0.5));
        }
        m_stepInProgress = false;
        break;
    default:
        return;
    }
    m_mode = mode;
    if (IPlaybackDisplay* display = GetPlaybackDisplay()) {
        display->UpdateModeIndicator();
    }
}

bool ZNREventLoader::SetCurrentTime(CTimeValue time)
{
    const CTimeIndexTable* table = TimeTable();
    if (!IsVdbOpen() || !table || time == m_currentTime || time < table->GetStartTime() ||
        time > table->GetEndTime()) {
        return false;
    }
    m_currentTime = time;
    // Playing, the minute's own events show it; stopped, nothing else would.
    int index = 0;
    std::uint32_t key = 0;
    CTimeValue begin;
    CTimeValue end;
    IPlaybackDisplay* display = GetPlaybackDisplay();
    if (!m_playing && display && table->Locate(time, index, key, begin, end)) {
        display->ShowMinutePath(MinuteDirectoryPath(key));
    }
    if (!m_playing) {
        ShowCurrentState(nullptr);
    }
    return true;
}

// Ticks

void ZNREventLoader::OnTimer()
{
    if (m_timerScaled) {
        OnTickScaled();
    } else {
        OnTickNormal(Ms(m_clock->Steady().count()));
    }
}

void ZNREventLoader::NoteClockStep(CTimeValue steadyNow)
{
    m_stepPlaybackMs = m_currentTime.Milliseconds();
    m_stepSteadyMs = steadyNow.Milliseconds();
}

IEventLoader::ClockStep ZNREventLoader::GetClockStep() const
{
    return {m_stepPlaybackMs, m_stepSteadyMs};
}

void ZNREventLoader::OnTickNormal(CTimeValue tickTime)
{
    if (!m_playing || m_suspendCount != 0) {
        return;
    }
    // Worked out from the start and not added up tick by tick, so late or lost ticks cause no
    // drift: start 60000, base 1000 and a tick at 1250 give 60250.
    m_currentTime = m_startTime + (tickTime - m_tickBase);
    NoteClockStep(tickTime);
    MovePosition();
    m_pendingShow = false;
    DeliverDue();
}

void ZNREventLoader::OnTickScaled()
{
    if (!m_playing || m_suspendCount != 0) {
        return;
    }
    const auto tickStart = m_clock->Steady();
    std::int64_t left = m_factor;
    bool going = true;
    // The tick's advance is cut into slices so that events are delivered between them; a factor of
    // 250 with slices of 100 would go 100, 100, 50. Once the tick's real time is used up the rest
    // is dropped, not carried over, so playback falls below the set speed rather than piling up
    // work.
    while (going && left > 0) {
        const std::int64_t advance = std::min(kSlice.Milliseconds(), left);
        m_currentTime += Ms(advance);
        m_currentTime = std::max(m_currentTime, m_startTime);
        MovePosition();
        m_pendingShow = false;
        going = DeliverDue();
        left -= advance;
        going = going && m_clock->Steady() - tickStart < std::chrono::milliseconds(kTickMilliseconds);
    }
    if (!m_playing) {
        return;
    }
    // The distance really covered, as a speed: a factor of 250 with 50 left adds 2.0. The sum
    // becomes a mean after more than 10000 ms, and the display is told before it is set back to 0.
    m_averageSpeed += double(m_factor - left) / 100;
    ++m_statisticsTicks;
    const CTimeValue now = Ms(m_clock->Steady().count());
    if (now - m_statisticsStart > Ms(10000)) {
        m_averageSpeed /= m_statisticsTicks;
        if (IPlaybackDisplay* display = GetPlaybackDisplay()) {
            display->UpdateModeIndicator();
        }
        m_statisticsTicks = 0;
        m_averageSpeed = 0;
        m_statisticsStart = now;
    }
}

// False when the tick has to end because playback stopped or started anew; true when the next
// event lies in the future.
bool ZNREventLoader::DeliverDue()
{
    // Decoders look for the files they lack at every sentence: the folders are asked once a tick.
    const CSteadyDataFolders steady;
    for (;;) {
        while (m_queue.GetCount() < kLookahead && FeedLines()) {
        }
        CEvent* head = m_queue.PeekHead();
        if (!head) {
            Stop(false);
            // Nothing is left to play: the display shows that playback ended by itself.
            if (IPlaybackDisplay* display = GetPlaybackDisplay()) {
                display->UpdateModeIndicator();
            }
            return false;
        }
        if (!head->time.IsValid()) {
            head->time = m_currentTime;
        }
        if (head->command == UPDATE && m_startTime > head->time) {
            head->command = UPDATE_NON_SHOW;
            m_pendingShow = true;
        }
        // Comes before the test for the due time, so the SHOW goes out in the same tick even if
        // this event is still to come; m_pendingShow does not last into the next tick.
        if (head->command == UPDATE && m_pendingShow) {
            // Windows took the state before the start silently; now they show it.
            if (IVdbChannelsList* channels = Channels()) {
                const std::unique_ptr<CEvent> show(CEvent::CEventCommand(head->time, SHOW));
                channels->DeliverEvent(show.get());
            }
            m_pendingShow = false;
        }
        if (head->time > m_currentTime) {
            return true;
        }
        // Taken out before delivery, because a handler may call Stop, which deletes all that is
        // still queued.
        const std::unique_ptr<CEvent> event(m_queue.PopHead());
        if (event->source && !event->source->Channels().empty()) {
            const std::vector<ISourceChannel*>& channels = event->source->Channels();
            for (std::size_t i = 0; i < channels.size(); ++i) {
                channels[i]->DeliverEvent(event.get());
            }
        } else if (!HandleCommand(*event)) {
            return false;
        }
        // A channel may stop playback during delivery; the queue is empty then, and going on would
        // stop a second time.
        if (!m_playing) {
            return false;
        }
    }
}

// A command of the file queue; false when it ended the tick.
bool ZNREventLoader::HandleCommand(CEvent& event)
{
    IVdbChannelsList* channels = Channels();
    IPlaybackDisplay* display = GetPlaybackDisplay();
    switch (event.command) {
    case NEW_EVENTFILE:
        if (channels) {
            channels->DeliverEvent(&event);
        }
        if (m_skipSelect) {
            m_skipSelect = false;
        } else {
            AdvanceToQueuedMinute();
        }
        m_nextMinuteDue = true;
        if (display) {
            display->ShowMinutePath(m_minutePath);
        }
        return true;
    case JUMP:
        Stop(false);
        // Past the minute that ended, so that playing again starts behind it.
        m_currentTime = std::max(m_currentTime, event.time + Ms(1));
        // Start does nothing while m_playing is set, so the Stop above must come first. The tick
        // ends all the same, as clock base and queue are new.
        Start(false);
        return false;
    case NODATA:
        if (const CTimeIndexTable* table = TimeTable();
            event.address.mainSource == 0 && table && table->GetCount() > 0) {
            // Played out: playback stands at the recording's end, where Start has nothing left to play;
            // moved before the stop, which stays the last the windows hear.
            m_currentTime = table->GetEndTime();
            MovePosition();
        }
        Stop(true);
        if (event.address.mainSource != 0) {
            Start(false);
        }
        return false;
    case SHOW:
        if (channels) {
            channels->DeliverEvent(&event);
        }
        if (display) {
            display->ShowMinutePath(m_minutePath);
        }
        return true;
    case UPDATE:
        // A misplaced line is shown with the time of its event, an unread minute with the time of
        // playback; any other UPDATE that gets here passes silently.
        if (channels && event.extra == kMisplacedLine) {
            channels->SendError(event.GetRawText(), event.time);
        } else if (channels && event.extra == kUnreadMinute) {
            channels->SendError(event.GetRawText(), PlaybackTime());
        }
        return true;
    default:
        return true;
    }
}

void RegisterEventLoaderFactory()
{
    // The caller owns the loader it gets and needs to know only IEventLoader.
    SetEventLoaderFactory([](IZennorith* root, IVdb* vdb) -> std::unique_ptr<IEventLoader> {
        return std::make_unique<ZNREventLoader>(root, vdb);
    });
}
