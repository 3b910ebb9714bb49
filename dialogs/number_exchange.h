#pragma once

#include "shell/data_exchange.h"

#include <cstdint>

class QLineEdit;

// Data exchange of numeric edits, locale-free. Saving a text that does not read as a number warns,
// gives the edit the focus and answers false, so the dialog stays open.
bool DDX_Number(DataExchange exchange, QLineEdit* edit, std::int32_t& value);
bool DDX_Number(DataExchange exchange, QLineEdit* edit, double& value);
