#pragma once

#include "shell/data_exchange.h"

#include <initializer_list>

class QAbstractButton;
class QComboBox;

// A group of radio buttons as the index of the checked one; -1 checks none.
void DDX_Radio(DataExchange exchange, std::initializer_list<QAbstractButton*> buttons, int& value);
// A drop-down list as the index of its selected entry; -1 selects none.
void DDX_CBIndex(DataExchange exchange, QComboBox* list, int& value);
