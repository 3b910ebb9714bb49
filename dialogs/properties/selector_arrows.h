#pragma once

#include <functional>

class QLayout;
class QWidget;

// The up and down buttons of the event selectors (IDB_BTN_UP and IDB_BTN_DN): arrows of our own,
// one above the other, with their identifiers as object names; a click tells whether it went up.
QLayout* MakeSelectorArrows(QWidget& owner, int upId, int downId, std::function<void(bool up)> move);
