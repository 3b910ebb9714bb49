#pragma once

#include "channels/ui/text_view.h"
#include "modules/ais/ais_message_types.h"
#include "modules/ais/ais_target_table.h"

// The AIS table window: the vessels heard during the last minute, one row each in a fixed-pitch font,
// the whole text rebuilt on every AIS message.
class CAisTextView2 : public CTextView
{
    Q_OBJECT

public:
    explicit CAisTextView2(QWidget* frame);

    // The text window's creation, in the fixed-pitch face so that the columns line up.
    void Create() override;
    void OnEvent(CEvent* event) override;

    const CAisTargetTable& GetTargets() const { return m_targets; }

private:
    void Rebuild(CTimeValue time);
    // The table's lines, drawn with the next drawing.
    void FillLines(CTimeValue time);

    CAisTargetTable m_targets;
    // Targets came silently: the table is laid out again with the next SHOW.
    bool m_stale = false;
    CAisMessageTypes m_types;
};
