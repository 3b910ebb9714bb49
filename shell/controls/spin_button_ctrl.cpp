/*
 * Lets two small arrow buttons change the number in a separate edit. The edit's text is the only
 * copy of the value: Step reads it, moves it and writes it back.
 */
#include "shell/controls/spin_button_ctrl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* button : {m_up, m_down}) {
        button->setFixedSize(16, 11);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        column->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetRange32(int lowest, int highest)
{
    m_lowest = std::min(lowest, highest);
    m_highest = std::max(lowest, highest);
}

void CSpinButtonCtrl::Step(int delta)
{
    if (!m_buddy) {
        return;
    }
    bool ok = false;
    const long long value = m_buddy->text().trimmed().toLongLong(&ok);
    // Starts one outside the range, so a step of 1 lands on its end: in 0 to 100, Up gives 0 and
    // Down 100. The 64-bit arithmetic keeps this from overflowing at the int limits.
    const long long from = ok ? value : (delta > 0 ? m_lowest - 1LL : m_highest + 1LL);
    m_buddy->setText(QString::number(std::clamp<long long>(from + delta, m_lowest, m_highest)));
}
