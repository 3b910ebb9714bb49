#pragma once

#include "conning/ui/conning_indicators.h"
#include "core/time_value.h"

#include <QFont>
#include <QImage>

// The current value of one bound event as text (kind 2, "DIGITAL INDICATOR"): a number, a time or a
// logic state as the event type formats it, over a background colour and picture inside a frame
// (opaque), or straight onto the display (transparent). After RESET it shows its dash text and gives
// its name and unit labels the event type's description and unit symbol.
class CDigitalInd final : public CConningIndicators
{
public:
    CDigitalInd(CConningDisplay& display, const ConningBlockHead& head);

    // Takes the record; an opaque indicator builds its picture. Never fails.
    bool Create(const DIGITAL_PROPERTIES& record);
    static void Register();

    int GetKind() const override { return kKindDigital; }
    const char* GetKindTitle() const override { return "DIGITAL INDICATOR"; }
    const char* GetKindName() const override { return "Digital"; }
    ConningRecord GetProperties() const override { return m_record; }
    // Copies the record; the look changes when the indicator is made again.
    void SetProperties(const ConningRecord& record, bool rebuild) override;
    void Draw(QPainter& painter, const QRect& clip) override;
    // Float, Integer, Date&time and Logic values; others are ignored.
    void OnEvent(CEvent* event) override;
    void ShowNoData() override;
    bool ShowProperties(CChannel* channel) override;
    void WriteLayout(std::string& out) const override;

    const std::string& GetText() const { return m_text; }
    // Where the text goes: in the indicator's picture when opaque, in the display when transparent.
    QRect GetTextRect() const;
    CTimeValue GetLastTime() const { return m_lastTime; }

private:
    bool IsOpaque() const { return m_record.backgroundMode == 2; }
    void BuildBitmap();
    void Redraw();
    void DrawText(QPainter& painter) const;
    // The format of Float and Integer values.
    const std::string& NumberFormat(const std::string& sourceFormat) const;

    DIGITAL_PROPERTIES m_record;
    QFont m_font;
    std::string m_text;
    CTimeValue m_lastTime;
    QImage m_background;
};
