#pragma once

#include "core/time_value.h"
#include "events/itext_export_channel.h"

// The logging channel that play-to-file drives: at each SHOW it reports the latest events kept at its
// sources, and at each FLUSH it writes what it has so far.
class IReportChannel : public ITextExportChannel
{
public:
    virtual CTimeValue GetReportInterval() const = 0;
    virtual CTimeValue GetFlushInterval() const = 0;

protected:
    ~IReportChannel() = default;
};
