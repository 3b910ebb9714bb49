#pragma once

#include "instruments/ui/indicator.h"

#include <vector>

// A cell showing one text of a fixed list, chosen by index; measured on the widest and tallest of
// them all, so it keeps its size whatever it shows. A negative index shows nothing.
class CListIndicator : public CIndicator
{
public:
    explicit CListIndicator(int count, bool small = false);

    int GetKind() const override { return 4; }
    QSize Measure(CDC& dc, int index) override;
    void DrawContent(CDC& dc, int index) override;

    void SetCount(int count);
    int GetCount() const { return int(m_texts.size()); }
    void SetItemText(int item, const std::string& text);
    void SetIndex(int item);
    void SetIndexNoShow(int item) { m_index = item; }

protected:
    std::string ContentText() const override;

private:
    std::vector<std::string> m_texts;
    int m_index = 0;
};

// A list cell whose texts are chosen by a code character: the first text whose code equals the
// character is shown, and a character equal to no code shows asterisks. One text slot more than
// codes stays empty: it is measured, never chosen.
class CStateIndicator : public CListIndicator
{
public:
    void SetState(char code);

protected:
    CStateIndicator(int states, bool small);
    void SetCodes(const std::string& codes, const std::vector<std::string>& texts);

private:
    std::string m_codes;
};

class C2StateIndicator : public CStateIndicator
{
public:
    explicit C2StateIndicator(bool small = false) : CStateIndicator(2, small) {}

    void SetStates(char code0, char code1, const std::string& text0, const std::string& text1);
};

class C3StateIndicator : public CStateIndicator
{
public:
    explicit C3StateIndicator(bool small = false) : CStateIndicator(3, small) {}

    void SetStates(char code0, char code1, char code2, const std::string& text0, const std::string& text1,
                   const std::string& text2);
};
