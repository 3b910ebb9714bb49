#pragma once

#include <QStringList>
#include <optional>
#include <string>

class QWidget;

// The save-file chooser (object name kSaveFileChooser): proposes the name, offers the filters
// ("Text files (*.txt)"), asks before overwriting and shows no read-only box; an empty suffix adds
// no extension. The chosen path as file-system bytes, or nothing when cancelled.
inline constexpr const char* kSaveFileChooser = "SaveFile";
std::optional<std::string> ChooseSaveFile(QWidget* parent, const std::string& proposed,
                                          const QStringList& filters, const QString& defaultSuffix = {});
