#pragma once

#include "channels/ui/text_view.h"

// The message window: a text window whose lines carry the source prefix only when its channel is
// bound to more than one event source, and which shows no value lines.
class CMsgView : public CTextView
{
    Q_OBJECT

public:
    using CTextView::CTextView;

    void OnEvent(CEvent* event) override;
};
