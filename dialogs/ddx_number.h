#pragma once

#include "shell/data_exchange.h"

class QLineEdit;

// Data exchange of numbers typed in edits. Saving a text that is no number of the kind, or one
// outside its range (both bounds allowed), warns with the fault and the bounds, puts the focus on
// the field and fails; loading always succeeds.
bool DDX_Int(DataExchange exchange, QLineEdit* edit, int& value, int lowest, int highest);
bool DDX_Double(DataExchange exchange, QLineEdit* edit, double& value);
bool DDX_Double(DataExchange exchange, QLineEdit* edit, double& value, double lowest, double highest);
