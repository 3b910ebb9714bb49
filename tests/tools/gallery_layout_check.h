#pragma once

#include <QWidget>
#include <string>
#include <vector>

// Every text of the shown window that its control cuts, described for the reader: a label, button,
// field, list column or heading narrower than its text, or a caption narrower than its title.
std::vector<std::string> ClippedTexts(const QWidget& window);
