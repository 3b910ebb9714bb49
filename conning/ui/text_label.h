#pragma once

#include "conning/ui/conning_indicators.h"

#include <QFont>

// A line of text on the composite display (kind 1024, "TEXT LABEL"): a caption from the layout, or the
// description or unit symbol of the event type of the digital, bar or rotate indicator that names it
// as its label. Transparent labels draw their text straight onto the display at every repaint; opaque
// ones keep it in their picture inside a frame that SetText leaves alone.
class CTextLabel final : public CConningIndicators
{
public:
    CTextLabel(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record and, when opaque, builds the picture. Never fails.
    bool Create(const TEXT_PROPERTIES& record);
    // Registers the kind's creator with the display's table.
    static void Register();

    int GetKind() const override { return kKindText; }
    const char* GetKindTitle() const override { return "TEXT LABEL"; }
    const char* GetKindName() const override { return "Text"; }
    ConningRecord GetProperties() const override { return m_record; }
    // Copies the record; the look changes when the label is made again.
    void SetProperties(const ConningRecord& record, bool rebuild) override;
    void Draw(QPainter& painter, const QRect& clip) override;
    // An opaque label repaints only inside its frame.
    void SetText(const std::string& text) override;
    void WriteLayout(std::string& out) const override;

    const std::string& GetText() const { return m_record.text; }
    // Where the text goes: in the label's picture when opaque, in the display when transparent.
    QRect GetTextRect() const;

private:
    bool IsOpaque() const { return m_record.backgroundMode == 2; }
    void DrawText(QPainter& painter) const;

    TEXT_PROPERTIES m_record;
    QFont m_font;
};
