/*
 * Shows either a number, one cell per digit, or a text, and fills itself from incoming events.
 * UpdateFromEvent sorts out resets, blanking events and text events; other values go to
 * UpdateFromValue, which looks up the value's kind and ends in SetValue or SetText. Two walks
 * carry most of the cell handling: ForEachCell reaches what is placed, measured and moved,
 * ForEachValueCell what changes with the value. PlaceCells has to run before drawing or MoveTo,
 * because it gives the cells their positions.
 */
#include "instruments/ui/indicators_digital.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/format_typed_value.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/src_event.h"
#include "instruments/ui/readout_rounding.h"
#include "shell/geometry.h"

#include <cstring>

namespace {

constexpr int kCellIndex = CIndicator::kReadoutCellIndex;
// Events of this type carry a text of the recorder's own.
constexpr int kTextEventType = 1;

// The bytes a value of the kind needs; 0 for a text, which needs only its terminator or end.
std::uint32_t ValueSize(int valueKind)
{
    switch (valueKind) {
    case VALUE_INT:
        return 4;
    case VALUE_DBL:
    case VALUE_TIM:
        return 8;
    case VALUE_LOG:
    case VALUE_CHR:
        return 1;
    default:
        return 0;
    }
}

// The text ends at its first null byte or, if it has none, at the event's value size, so an
// unterminated value is not read past its end.
std::string ValueText(const CEvent& event)
{
    const char* value = static_cast<const char*>(event.GetValue());
    return std::string(value, strnlen(value, event.GetValueSize()));
}

} // namespace

// Creates only the cells the arguments ask for. The optional ones otherwise stay null, and the
// walks skip them.
CIndicatorsDigital::CIndicatorsDigital(int integerDigits, int fractionDigits, bool hasSign, const char* label,
                                       const char* unit, bool small)
    : m_textMode(false), m_integerDigits(integerDigits), m_fractionDigits(fractionDigits)
{
    if (unit) {
        m_unit = std::make_unique<CStringIndicator>(small);
        m_unit->SetText(unit);
    }
    if (label) {
        m_label = std::make_unique<CStringIndicator>(small);
        m_label->SetText(label);
    }
    if (hasSign) {
        m_sign = std::make_unique<CCharIndicatorRestricted>(small);
        m_sign->SetCharHidden('-');
    }
    // A deque builds each cell in place and does not relocate the earlier ones as it grows.
    for (int i = 0; i < integerDigits; ++i) {
        m_integer.emplace_back(small).SetValueHidden(0);
    }
    for (int i = 0; i < fractionDigits; ++i) {
        m_fraction.emplace_back(small).SetValueHidden(0);
    }
    if (fractionDigits > 0) {
        m_point = std::make_unique<CStringIndicator>(small);
        m_point->SetText(".");
    }
}

CIndicatorsDigital::CIndicatorsDigital(const char* label, const char* text, bool small) : m_textMode(true)
{
    // Without a text there is no value cell: SetText then does nothing and the value walk has
    // nothing to visit.
    if (text) {
        m_text = std::make_unique<CDynamicStringIndicator>(small);
        m_text->SetText(text);
        m_text->SetTemplate(text);
    }
    if (label) {
        m_label = std::make_unique<CStringIndicator>(small);
        m_label->SetText(std::string(label) + ":  ");
    }
}

CIndicatorsDigital::~CIndicatorsDigital() = default;

template <typename F> void CIndicatorsDigital::ForEachValueCell(F f)
{
    // This tests the layout rather than m_textMode, so a numeric readout with no integer digits
    // also ends here, without a text cell to visit.
    if (!IsNumericLayout()) {
        if (m_text) {
            f(*m_text);
        }
        return;
    }
    if (m_sign) {
        f(*m_sign);
    }
    for (CNumericIndicator& digit : m_integer) {
        f(digit);
    }
    for (CNumericIndicator& digit : m_fraction) {
        f(digit);
    }
}

// In placing order; the cells are the readout's own, so a const readout hands them out to move.
template <typename F> void CIndicatorsDigital::ForEachCell(F f) const
{
    auto each = [&](CIndicator* cell) {
        if (cell) {
            f(*cell);
        }
    };
    each(m_label.get());
    if (!IsNumericLayout()) {
        each(m_text.get());
        return;
    }
    each(m_sign.get());
    // A unique_ptr leaves its target mutable in a const readout, but a deque passes its constness
    // on to its elements, hence the cast.
    for (const CNumericIndicator& digit : m_integer) {
        each(const_cast<CNumericIndicator*>(&digit));
    }
    each(m_point.get());
    for (const CNumericIndicator& digit : m_fraction) {
        each(const_cast<CNumericIndicator*>(&digit));
    }
    each(m_unit.get());
}

// The walk's order is the order in the flow: label, sign, integer digits, point, fraction digits,
// unit.
void CIndicatorsDigital::PlaceCells(CDC& dc)
{
    ForEachCell([&](CIndicator& cell) { cell.PlaceInFlow(dc, kCellIndex); });
}

void CIndicatorsDigital::DrawStatic(CDC& dc)
{
    if (m_label) {
        m_label->Draw(dc, kCellIndex);
    }
    // The same condition as in ForEachCell, which does not place the unit and point in the text
    // layout.
    if (IsNumericLayout()) {
        for (CStringIndicator* cell : {m_unit.get(), m_point.get()}) {
            if (cell) {
                cell->Draw(dc, kCellIndex);
            }
        }
    }
}

void CIndicatorsDigital::DrawValues(CDC& dc)
{
    ForEachValueCell([&](CIndicator& cell) { cell.Draw(dc, kCellIndex); });
}

QRect CIndicatorsDigital::GetRect() const
{
    // Uniting with a null rectangle yields the other one, so the first cell sets the start and a
    // readout without cells returns a null rectangle.
    QRect rect;
    ForEachCell([&](const CIndicator& cell) { rect = rect.united(cell.GetRect()); });
    return rect;
}

void CIndicatorsDigital::MoveTo(const QRect& target, unsigned alignment)
{
    // One offset, taken before any cell moves, keeps the spacing between the cells.
    const QPoint offset = AlignRect(GetRect(), target, alignment);
    ForEachCell([&](CIndicator& cell) { cell.Offset(offset); });
}

void CIndicatorsDigital::SetNoValue()
{
    ForEachValueCell([](CIndicator& cell) { cell.SetNoValue(); });
}

void CIndicatorsDigital::SetOutOfRange()
{
    ForEachValueCell([](CIndicator& cell) { cell.SetOutOfRange(); });
}

void CIndicatorsDigital::SetValue(double x)
{
    if (m_textMode) {
        return;
    }
    // Scale shifts the fraction digits in front of the point, and limit is ten to the count of all
    // digits. With 3 integer digits and 1 fraction digit they are 10 and 10000: 12.34 becomes 123
    // and shows as 012.3.
    double scale = 1.0;
    double limit = 1.0;
    for (int i = 0; i < m_fractionDigits; ++i) {
        scale *= 10.0;
    }
    for (int i = 0; i < m_integerDigits + m_fractionDigits; ++i) {
        limit *= 10.0;
    }
    const std::optional<std::int64_t> rounded = RoundScaled(x, scale, limit);
    if (!rounded) {
        SetOutOfRange();
        return;
    }
    // The remainder of a negative number is negative in C++, so the digits are taken from the
    // magnitude.
    std::int64_t n = *rounded < 0 ? -*rounded : *rounded;
    if (m_sign) {
        m_sign->SetChar(x < 0 ? '-' : ' ');
    }
    // Digits come off the low end, so the fraction is filled from the right first and what is left
    // of n is the integer part.
    for (auto digit = m_fraction.rbegin(); digit != m_fraction.rend(); ++digit) {
        digit->SetValue(int(n % 10));
        n /= 10;
    }
    for (auto digit = m_integer.rbegin(); digit != m_integer.rend(); ++digit) {
        digit->SetValue(int(n % 10));
        n /= 10;
    }
}

void CIndicatorsDigital::SetText(const std::string& text)
{
    if (m_textMode && m_text) {
        m_text->SetText(text);
    }
}

bool CIndicatorsDigital::UpdateFromEvent(const CEvent* event)
{
    // RESET is tested before HasValue because it blanks the readout without needing a value.
    if (event->command == RESET) {
        SetNoValue();
        return false;
    }
    if ((event->command != UPDATE && event->command != UPDATE_NON_SHOW) || !event->HasValue()) {
        return false;
    }
    if (event->extra != 0) {
        SetNoValue();
        return false;
    }
    // A text event carries all it needs, so it is handled before the source is required.
    if (event->address.eventType == kTextEventType) {
        if (!m_textMode) {
            return false;
        }
        SetText(ValueText(*event));
        return true;
    }
    return event->source != nullptr && UpdateFromValue(*event);
}

bool CIndicatorsDigital::UpdateFromValue(const CEvent& event)
{
    IZennorith* root = GetZennorith();
    IEventTypes* types = root ? root->GetEventTypes() : nullptr;
    const int type = event.source->GetEventType();
    // A missing root or type table counts as an undefined kind, and the event is refused.
    const int kind = types ? types->GetRecordIntB(type) : VALUE_UND;
    // The size check comes before the typed reads below: a VALUE_DBL event with 4 bytes is
    // refused, since a double needs 8.
    if (kind == VALUE_UND || event.GetValueSize() < ValueSize(kind)) {
        return false;
    }
    if (IsNumericLayout()) {
        if (kind == VALUE_DBL) {
            SetValue(event.GetDouble());
        } else if (kind == VALUE_INT) {
            SetValue(event.GetInt());
        }
        return true;
    }
    if (kind == VALUE_STR) {
        SetText(ValueText(event));
    } else {
        // The source's own display format, which the formatter uses only where it fits the value.
        SetText(FormatTypedValue(type, event.GetValue(), false, event.source->GetFormat()));
    }
    return true;
}
