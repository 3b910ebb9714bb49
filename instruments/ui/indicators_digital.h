#pragma once

#include "instruments/ui/char_indicator.h"
#include "instruments/ui/indicators_base.h"
#include "instruments/ui/numeric_indicator.h"
#include "instruments/ui/string_indicator.h"

#include <deque>
#include <memory>

class CEvent;

// A readout of one field of a channel that knows no sentence: a number with chosen counts of
// digits before and after the point, an optional sign, label and unit; or a free text after a
// label. It takes its values straight from the events its window receives. A numeric readout
// without digits before the point is laid out, drawn and updated as a text readout, and then
// shows its label only.
class CIndicatorsDigital : public CIndicators_Base
{
public:
    // Numeric. A unit given, even an empty one, makes a unit cell.
    CIndicatorsDigital(int integerDigits, int fractionDigits, bool hasSign, const char* label,
                       const char* unit, bool small);
    // Text: the label is followed by ":  "; the text cell is measured on the text given here.
    CIndicatorsDigital(const char* label, const char* text, bool small);
    ~CIndicatorsDigital() override;

    void DrawStatic(CDC& dc) override;
    void DrawValues(CDC& dc) override;
    QRect GetRect() const override;
    void MoveTo(const QRect& target, unsigned alignment) override;
    // Takes the event as the new value: true when accepted. RESET and an event with the extra
    // marker set blank the readout.
    virtual bool UpdateFromEvent(const CEvent* event);

    void PlaceCells(CDC& dc);
    void SetNoValue();
    void SetOutOfRange();
    // Numeric mode only.
    void SetValue(double x);
    // Text mode with a text cell only.
    void SetText(const std::string& text);

private:
    bool IsNumericLayout() const { return !m_textMode && m_integerDigits > 0; }
    template <typename F> void ForEachValueCell(F f);
    template <typename F> void ForEachCell(F f) const;
    bool UpdateFromValue(const CEvent& event);

    bool m_textMode;
    int m_integerDigits = 0;
    int m_fractionDigits = 0;
    std::deque<CNumericIndicator> m_integer;
    std::deque<CNumericIndicator> m_fraction;
    std::unique_ptr<CStringIndicator> m_point;
    std::unique_ptr<CStringIndicator> m_label;
    std::unique_ptr<CStringIndicator> m_unit;
    std::unique_ptr<CCharIndicatorRestricted> m_sign;
    std::unique_ptr<CDynamicStringIndicator> m_text;
};
