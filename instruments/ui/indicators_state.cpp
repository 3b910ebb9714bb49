/*
 * Shows one word, picked by a code letter or a number, after an optional label. CIndicatorsWord
 * places, draws and moves the two cells; the derived classes supply the words through SetTexts or
 * SetTable. In the table readouts a letter passes through EntryOf to become an index, and Select
 * shows that entry or the out-of-range mark. The words and label have to be set before PlaceCells,
 * so that the cells are placed with their texts.
 */
#include "instruments/ui/indicators_state.h"

#include "shell/geometry.h"

#include <cstring>

namespace {

constexpr int kCellIndex = CIndicator::kReadoutCellIndex;

// A letter's position here is its index in the texts of SetLabel, so both must keep the same
// order: 'E' is at 2, "Estimated".
constexpr const char* kModeLetters = "ADEMSN";
// Paired in the same way with the nine texts of its own SetLabel: 'F' is at 5, "Float RTK".
constexpr const char* kLongModeLetters = "NADPRFEMS";

} // namespace

template <class Cell> void CIndicatorsWord<Cell>::SetLabelText(const char* label)
{
    // Follows each call, so a later null drops a label that was shown before.
    m_hasLabel = label != nullptr;
    if (label) {
        m_label.SetText(label);
    }
}

template <class Cell> void CIndicatorsWord<Cell>::PlaceCells(CDC& dc)
{
    if (m_hasLabel) {
        m_label.PlaceInFlow(dc, kCellIndex);
    }
    m_value.PlaceInFlow(dc, kCellIndex);
}

template <class Cell> void CIndicatorsWord<Cell>::DrawStatic(CDC& dc)
{
    if (m_hasLabel) {
        m_label.Draw(dc, kCellIndex);
    }
}

template <class Cell> void CIndicatorsWord<Cell>::DrawValues(CDC& dc)
{
    m_value.Draw(dc, kCellIndex);
}

template <class Cell> QRect CIndicatorsWord<Cell>::GetRect() const
{
    return m_hasLabel ? m_value.GetRect().united(m_label.GetRect()) : m_value.GetRect();
}

template <class Cell> void CIndicatorsWord<Cell>::MoveTo(const QRect& target, unsigned alignment)
{
    // Computed once from both cells, before either moves, so that they keep their distance.
    const QPoint offset = AlignRect(GetRect(), target, alignment);
    m_value.Offset(offset);
    if (m_hasLabel) {
        m_label.Offset(offset);
    }
}

// The member templates are defined in this source file, so other files can link only against the
// cell types instantiated here. Another cell type needs its own line.
template class CIndicatorsWord<C2StateIndicator>;
template class CIndicatorsWord<C3StateIndicator>;
template class CIndicatorsWord<CListIndicator>;

void CIndicators_2State::SetTexts(const char* label, char code0, char code1, const std::string& text0,
                                  const std::string& text1)
{
    SetLabelText(label);
    m_value.SetStates(code0, code1, text0, text1);
}

void CIndicators_3State::SetTexts(const char* label, char code0, char code1, char code2,
                                  const std::string& text0, const std::string& text1,
                                  const std::string& text2)
{
    SetLabelText(label);
    m_value.SetStates(code0, code1, code2, text0, text1, text2);
}

void CIndicators_Valid::SetLabel(const char* label)
{
    SetTexts(label, 'A', 'V', "Val", "Inv");
}

void CIndicators_Direction::SetLabel(const char* label)
{
    SetTexts(label, 'L', 'R', "Port", "Stbd");
}

void CIndicators_Limit::SetLabel(const char* label)
{
    SetTexts(label, 'A', 'V', "Within limits", "Limit reached");
}

void CIndicators_Reference::SetLabel(const char* label)
{
    SetTexts(label, 'R', 'T', "Relative", "True");
}

void CIndicators_SpeedUnit::SetLabel(const char* label)
{
    SetTexts(label, 'K', 'M', 'N', "km/h", "m/s", "KN");
}

void CIndicatorsTable::SetTable(const char* label, const std::vector<std::string>& texts, int start,
                                bool show)
{
    SetLabelText(label);
    // The texts go to entries 0 upwards, so their number should match the count given to the
    // constructor, 6 or 9 in the readouts below.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_value.SetItemText(int(i), texts[i]);
    }
    if (show) {
        m_value.SetIndex(start);
    } else {
        m_value.SetIndexNoShow(start);
    }
}

void CIndicatorsTable::Select(int entry)
{
    if (entry >= 0 && entry < m_value.GetCount()) {
        m_value.SetIndex(entry);
    } else {
        m_value.SetOutOfRange();
    }
}

int CIndicatorsTable::EntryOf(char letter, const char* letters)
{
    // strchr also finds the terminating null, so without this test '\0' would give the index just
    // past the last letter.
    const char* found = letter != '\0' ? std::strchr(letters, letter) : nullptr;
    return found ? int(found - letters) : -1;
}

void CIndicators_ModeADEMSN::SetLabel(const char* label)
{
    // Entry 5, "Invalid", is chosen but stays hidden until a mode arrives.
    SetTable(label, {"Autonomous", "Differential", "Estimated", "Manual", "Simulator", "Invalid"}, 5, false);
}

void CIndicators_ModeADEMSN::SetMode(char letter)
{
    // A letter outside the set, including a lower-case one, gives -1, which Select turns into the
    // out-of-range mark.
    Select(EntryOf(letter, kModeLetters));
}

void CIndicators_ModeNADPRFEMS::SetLabel(const char* label)
{
    SetTable(label,
             {"Invalid", "Autonomous", "Differential", "Precise", "RTK", "Float RTK", "Estimated", "Manual",
              "Simulator"},
             0, true);
}

void CIndicators_ModeNADPRFEMS::SetMode(char letter)
{
    Select(EntryOf(letter, kLongModeLetters));
}

void CIndicators_GpsQuality::SetLabel(const char* label)
{
    // The quality number is itself the index, with no letter lookup, so the order of the texts is
    // fixed: 4 shows "RTK".
    SetTable(
        label,
        {"Invalid", "GPS SPS", "DGPS SPS", "GPS PPS", "RTK", "Float RTK", "Estimated", "Manual", "Simulator"},
        0, true);
}
