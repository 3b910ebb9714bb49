#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Up and down arrows beside an edit (its buddy) that step the integer it shows within a range; a text
// that is no integer steps from the range's nearest end. The edit keeps what is typed: checking it
// is the data exchange's task.
class CSpinButtonCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* edit) { m_buddy = edit; }
    QLineEdit* GetBuddy() const { return m_buddy; }
    void SetRange32(int lowest, int highest);
    int GetLowest() const { return m_lowest; }
    int GetHighest() const { return m_highest; }
    // Steps the buddy's value by `delta` and clamps it into the range.
    void Step(int delta);

private:
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lowest = 0;
    int m_highest = 100;
};
