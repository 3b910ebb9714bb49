#pragma once

#include "shell/data_exchange.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;

// The whole number a field holds, read as DDX_Int reads it: blanks around it and a leading '+' are
// allowed; none for any other text.
std::optional<int> FieldInt(const QLineEdit& edit);

// Numbers in edit fields. Saving reads the field and checks it: a text that is no number of the
// kind, or one outside its bounds, shows a warning (naming the bounds where there are some), puts the
// focus on the field and fails; the value is then left as it was. A field named has its name above
// the warning, where the page holds several fields, or the field is on a page not shown.
bool DDX_Int(DataExchange exchange, QLineEdit* edit, int& value);
bool DDX_Int(DataExchange exchange, QLineEdit* edit, int& value, int low, int high,
             const std::string& field = {});
bool DDX_Double(DataExchange exchange, QLineEdit* edit, double& value);
bool DDX_Double(DataExchange exchange, QLineEdit* edit, double& value, double lowest, double highest);
// The two ends of a range of numbers, typed in two fields. While saving: true when low lies below
// high; otherwise says the range is empty, naming both, puts the focus on the low field and fails.
// While loading: true.
bool DDV_NumberOrder(DataExchange exchange, QLineEdit* lowEdit, double low, double high);

// A list's selected position, -1 for none.
void DDX_CBIndex(DataExchange exchange, QComboBox* list, int& index);
// A group of radio buttons: the position of the checked one, -1 for none.
void DDX_Radio(DataExchange exchange, const std::vector<QAbstractButton*>& group, int& index);
void DDX_Radio(DataExchange exchange, std::initializer_list<QAbstractButton*> group, int& index);

// A check box over a flag.
void DDX_Check(DataExchange exchange, QAbstractButton* box, bool& value);
