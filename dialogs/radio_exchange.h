#pragma once

#include "shell/data_exchange.h"

#include <initializer_list>

class CZnrDialog;
class QRadioButton;

// A radio button of a group whose index the dialog exchanges; the caller lays it out.
QRadioButton* MakeRadio(CZnrDialog& dialog, int id, const char* text);
// The group's index: the checked button's place in `ids`, -1 when none is checked (and none is
// checked for -1).
void DDX_Radio(DataExchange exchange, const CZnrDialog& dialog, std::initializer_list<int> ids, int& value);
