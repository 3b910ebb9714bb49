#pragma once

#include "conning/layout_writer.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/indicator_conventions.h"

#include <variant>

// An indicator kind that keeps its layout record: it copies the record in and out, writes its block,
// shows the property dialog over its inverted look and, while shown, draws its memory bitmap in its
// background mode.
template <class Record> class CRecordIndicator : public CConningIndicators
{
public:
    using CConningIndicators::CConningIndicators;

    ConningRecord GetProperties() const override { return m_record; }
    // Copies the record; the look changes when the indicator is made again.
    void SetProperties(const ConningRecord& record, bool) override
    {
        if (const auto* own = std::get_if<Record>(&record)) {
            m_record = *own;
        }
    }
    void Draw(QPainter& painter, const QRect& clip) override
    {
        if (IsAttached() && !IsHidden()) {
            DrawInBackgroundMode(painter, clip, m_record.backgroundMode, m_record.backgroundColour);
        }
    }
    bool ShowProperties(CChannel* channel) override { return ShowInvertedProperties(*this, channel); }
    void WriteLayout(std::string& out) const override
    {
        out.clear();
        WriteLayoutBlock(out, GetLayoutHead(), m_record);
    }

protected:
    Record m_record;
};
