/*
 * Plays the part of the playback clock by adding one text line per call to a shared log and
 * answering from fields the test sets. Commands such as Play, Stop and SetMode also change those
 * fields, so a later query sees their effect, but no time passes by itself. The log is mutable
 * because const queries write to it too. Operations later takes the queries out again by comparing
 * whole lines with a fixed table.
 */
#include "support/fake_event_loader.h"

#include "events/find_condition.h"
#include "events/src_event.h"

#include <algorithm>
#include <iterator>

namespace {

// Must match the logged text exactly: a query logged under a name that is absent here would appear
// among the Operations.
const char* const kQueries[] = {"IsPlaying",     "GetMode",        "GetFactorPercent", "GetFactor",
                                "GetStepSource", "GetStepSeconds", "GetTimeB",         "IsSuspended"};

std::string Number(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Tells only whether a channel was given, so that no address gets into the log:
// "1000,2000,channel" or "1000,2000,-".
std::string Range(CTimeValue start, CTimeValue end, const void* channel)
{
    return std::to_string(start.Milliseconds()) + "," + std::to_string(end.Milliseconds()) + "," +
           (channel ? "channel" : "-");
}

} // namespace

void FakeEventLoader::Init()
{
    calls.emplace_back("Init");
}

bool FakeEventLoader::PrepareQueue()
{
    calls.emplace_back("PrepareQueue");
    return queuePrepared;
}

bool FakeEventLoader::IsPlaying() const
{
    calls.emplace_back("IsPlaying");
    return playing;
}

int FakeEventLoader::GetMode() const
{
    calls.emplace_back("GetMode");
    return mode;
}

int64_t FakeEventLoader::GetFactorPercent() const
{
    calls.emplace_back("GetFactorPercent");
    return factorPercent;
}

double FakeEventLoader::GetFactor() const
{
    calls.emplace_back("GetFactor");
    return speed;
}

CESrc* FakeEventLoader::GetStepSource() const
{
    calls.emplace_back("GetStepSource");
    return stepSource;
}

int FakeEventLoader::GetStepSeconds() const
{
    calls.emplace_back("GetStepSeconds");
    return stepSeconds;
}

CTimeValue FakeEventLoader::GetTimeB() const
{
    calls.emplace_back("GetTimeB");
    return time;
}

void FakeEventLoader::Play(int direction)
{
    calls.push_back("Play(" + std::to_string(direction) + ")");
    // In step mode the call is logged but `playing` keeps its value.
    if (mode != kModeStep) {
        playing = true;
    }
}

void FakeEventLoader::Stop(bool endOfData)
{
    calls.push_back("Stop(" + std::to_string(int(endOfData)) + ")");
    playing = false;
}

void FakeEventLoader::StopIfPlaying()
{
    calls.emplace_back("StopIfPlaying");
    playing = false;
}

void FakeEventLoader::SetMode(int newMode, CESrc* source, double value)
{
    calls.push_back("SetMode(" + std::to_string(newMode) + "," + (source ? "source" : "-") + "," +
                    Number(value) + ")");
    // The value goes into the log only; `speed`, `factorPercent` and `stepSeconds` stay as the
    // test set them.
    mode = newMode;
    stepSource = source;
}

void FakeEventLoader::Suspend(bool suspend)
{
    calls.push_back("Suspend(" + std::to_string(int(suspend)) + ")");
    // With nothing playing and no suspension open, both directions are ignored. A suspension
    // counted during play can still be released after Stop, because the count is then not zero.
    if (!playing && suspensions == 0) {
        return;
    }
    // The floor keeps a surplus resume during play at 0; a count of -1 would make IsSuspended
    // answer true.
    suspensions = std::max(0, suspensions + (suspend ? 1 : -1));
}

bool FakeEventLoader::IsSuspended() const
{
    calls.emplace_back("IsSuspended");
    return suspensions != 0;
}

bool FakeEventLoader::SetCurrentTime(CTimeValue newTime)
{
    calls.push_back("SetCurrentTime(" + std::to_string(newTime.Milliseconds()) + ")");
    // A refused time is still logged, but the old one stays.
    if (timeAccepted) {
        time = newTime;
    }
    return timeAccepted;
}

void FakeEventLoader::ClearStepFlag()
{
    calls.emplace_back("ClearStepFlag");
}

bool FakeEventLoader::PlayToFile(CTimeValue start, CTimeValue end, IReportChannel* logChannel)
{
    calls.push_back("PlayToFile(" + Range(start, end, logChannel) + ")");
    return rangeSucceeds;
}

bool FakeEventLoader::ExportAsText(CTimeValue start, CTimeValue end, ITextExportChannel* exportChannel)
{
    calls.push_back("ExportAsText(" + Range(start, end, exportChannel) + ")");
    return rangeSucceeds;
}

int FakeEventLoader::Find(CFindCondition& condition, bool backward)
{
    // A condition without a source is logged as type 0.
    const int type = condition.source ? condition.source->GetEventType() : 0;
    calls.push_back("Find(" + std::to_string(type) + "," + (backward ? "1" : "0") + ")");
    return findResult;
}

std::vector<std::string> FakeEventLoader::Operations() const
{
    std::vector<std::string> operations;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(operations), [](const std::string& call) {
        return std::find(std::begin(kQueries), std::end(kQueries), call) == std::end(kQueries);
    });
    return operations;
}
