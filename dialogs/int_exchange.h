#pragma once

#include "shell/data_exchange.h"

class QLineEdit;

// An integer field: shown as "%d"; read back, a text that is no integer or lies outside [low, high]
// gets a warning naming the bounds, the field takes the focus and the exchange fails.
bool DDX_IntInRange(DataExchange exchange, QLineEdit* edit, int& value, int low, int high);
