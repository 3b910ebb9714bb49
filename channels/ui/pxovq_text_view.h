#pragma once

#include "channels/ui/text_view.h"

// The alarm-central text window: one readable line per PXOVQ sentence, the message-text library's
// text of its hex-coded message or else the text of its alarm number.
class CPxovqTextView : public CTextView
{
    Q_OBJECT

public:
    explicit CPxovqTextView(QWidget* frame);

    void OnEvent(CEvent* event) override;

private:
    int m_pxovqType;
};
