#pragma once

#include "instruments/ui/indicators_base.h"
#include "instruments/ui/list_indicator.h"
#include "instruments/ui/string_indicator.h"

#include <string>
#include <vector>

// A word after an optional label, chosen by a code: the base of the state, mode and quality
// readouts. The word's cell is measured on all its words, so the readout keeps its size.
template <class Cell> class CIndicatorsWord : public CIndicators_Base
{
public:
    void DrawStatic(CDC& dc) override;
    void DrawValues(CDC& dc) override;
    QRect GetRect() const override;
    void MoveTo(const QRect& target, unsigned alignment) override;

    void PlaceCells(CDC& dc);
    void SetNoValue() { m_value.SetNoValue(); }
    void SetOutOfRange() { m_value.SetOutOfRange(); }

protected:
    template <typename... Args>
    explicit CIndicatorsWord(bool small, Args... cellArguments)
        : m_value(cellArguments..., small), m_label(small)
    {}
    // A label shows when given; null leaves it out.
    void SetLabelText(const char* label);

    Cell m_value;

private:
    CStringIndicator m_label;
    bool m_hasLabel = false;
};

// Two codes and their words.
class CIndicators_2State : public CIndicatorsWord<C2StateIndicator>
{
public:
    explicit CIndicators_2State(bool small = false) : CIndicatorsWord(small) {}

    void SetTexts(const char* label, char code0, char code1, const std::string& text0,
                  const std::string& text1);
    // The word of the code; a code of neither word shows asterisks.
    void SetState(char code) { m_value.SetState(code); }
};

// Three codes and their words.
class CIndicators_3State : public CIndicatorsWord<C3StateIndicator>
{
public:
    explicit CIndicators_3State(bool small = false) : CIndicatorsWord(small) {}

    void SetTexts(const char* label, char code0, char code1, char code2, const std::string& text0,
                  const std::string& text1, const std::string& text2);
    void SetState(char code) { m_value.SetState(code); }
};

// 'A' "Val", 'V' "Inv".
class CIndicators_Valid : public CIndicators_2State
{
public:
    using CIndicators_2State::CIndicators_2State;
    void SetLabel(const char* label);
};

// 'L' "Port", 'R' "Stbd".
class CIndicators_Direction : public CIndicators_2State
{
public:
    using CIndicators_2State::CIndicators_2State;
    void SetLabel(const char* label);
};

// 'A' "Within limits", 'V' "Limit reached".
class CIndicators_Limit : public CIndicators_2State
{
public:
    using CIndicators_2State::CIndicators_2State;
    void SetLabel(const char* label);
};

// 'R' "Relative", 'T' "True".
class CIndicators_Reference : public CIndicators_2State
{
public:
    using CIndicators_2State::CIndicators_2State;
    void SetLabel(const char* label);
};

// 'K' "km/h", 'M' "m/s", 'N' "KN".
class CIndicators_SpeedUnit : public CIndicators_3State
{
public:
    using CIndicators_3State::CIndicators_3State;
    void SetLabel(const char* label);
};

// One text of a fixed table, chosen by its number.
class CIndicatorsTable : public CIndicatorsWord<CListIndicator>
{
protected:
    CIndicatorsTable(int count, bool small) : CIndicatorsWord(small, count) {}
    // The label and the table's texts, then the starting entry: shown, or chosen under the no-value
    // mark that the readout keeps until a value arrives.
    void SetTable(const char* label, const std::vector<std::string>& texts, int start, bool show);
    // An entry outside the table shows asterisks.
    void Select(int entry);
    // The entry of a letter of the table's letters; -1 for any other.
    static int EntryOf(char letter, const char* letters);
};

// The letter of a positioning mode: A, D, E, M, S, N.
class CIndicators_ModeADEMSN : public CIndicatorsTable
{
public:
    explicit CIndicators_ModeADEMSN(bool small = false) : CIndicatorsTable(6, small) {}
    void SetLabel(const char* label);
    void SetMode(char letter);
};

// The longer set of mode letters: N, A, D, P, R, F, E, M, S.
class CIndicators_ModeNADPRFEMS : public CIndicatorsTable
{
public:
    explicit CIndicators_ModeNADPRFEMS(bool small = false) : CIndicatorsTable(9, small) {}
    void SetLabel(const char* label);
    void SetMode(char letter);
};

// The fix-quality number 0 to 8.
class CIndicators_GpsQuality : public CIndicatorsTable
{
public:
    explicit CIndicators_GpsQuality(bool small = false) : CIndicatorsTable(9, small) {}
    void SetLabel(const char* label);
    void SetQuality(int quality) { Select(quality); }
};
