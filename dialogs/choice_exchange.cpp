/*
 * Moves a choice between a variable and a group of radio buttons or a drop-down list, as a
 * position counted from 0, in the direction the exchange argument gives.
 */
#include "dialogs/choice_exchange.h"

#include <QAbstractButton>
#include <QComboBox>

void DDX_Radio(DataExchange exchange, std::initializer_list<QAbstractButton*> buttons, int& value)
{
    int index = 0;
    if (exchange == DataExchange::Save) {
        // Stays -1 when no button is checked; with the third one checked, index has reached 2 and
        // that is stored.
        value = -1;
        for (QAbstractButton* button : buttons) {
            if (button->isChecked()) {
                value = index;
                break;
            }
            ++index;
        }
        return;
    }
    for (QAbstractButton* button : buttons) {
        // Radio buttons of one group uncheck each other only when one becomes checked.
        const bool exclusive = button->autoExclusive();
        // Lifted so that a value of -1 can uncheck the last checked button too.
        button->setAutoExclusive(false);
        button->setChecked(index++ == value);
        button->setAutoExclusive(exclusive);
    }
}

void DDX_CBIndex(DataExchange exchange, QComboBox* list, int& value)
{
    if (exchange == DataExchange::Save) {
        value = list->currentIndex();
    } else {
        list->setCurrentIndex(value);
    }
}
