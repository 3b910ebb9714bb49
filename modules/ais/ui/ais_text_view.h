#pragma once

#include "channels/ui/text_view.h"
#include "channels/value_filter.h"
#include "modules/ais/ais_message_types.h"

// The AIS text window: one line per AIS message of its channel, the time, the source when the channel
// has more than one, and the message's description. The user leaves message types and ships out with
// "Setup &Filter".
class CAisTextView : public CTextView
{
    Q_OBJECT

public:
    explicit CAisTextView(QWidget* frame);

    void OnEvent(CEvent* event) override;
    // The text window's menu with "Setup &Filter" enabled.
    bool BuildContextMenu(QMenu* menu, bool flag) override;
    bool OnCommand(int id) override;
    // Runs "Filter Messages" over the channel with both lists.
    void OnSetupFilter();

    const CValueFilter& GetFilter() const { return m_filter; }

private:
    CValueFilter m_filter;
    CAisMessageTypes m_types;
};
