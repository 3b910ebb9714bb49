#pragma once

#include "core/module_dialogs.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

// One module dialog answered from a script, registered in the seam in place of the program's: each run
// takes the next answer given in advance (IDCANCEL when none is left) and, with IDOK, hands back the
// record given with it. Every record the dialog was shown is kept. It must outlive its runs.
template <class Record> class ScriptedModuleDialog
{
public:
    ScriptedModuleDialog(IModuleDialogs& dialogs, const std::string& moduleName, int dialog)
    {
        dialogs.SetModalDialog(moduleName, dialog,
                               ModalDialog<Record>([this](IZennorith*, IVdrModule*, Record& record) {
                                   shown.push_back(record);
                                   if (m_answers.empty()) {
                                       return int(IDCANCEL);
                                   }
                                   const auto [button, answer] = m_answers.front();
                                   m_answers.pop_front();
                                   if (button == IDOK) {
                                       record = answer;
                                   }
                                   return button;
                               }));
    }
    ScriptedModuleDialog(const ScriptedModuleDialog&) = delete;
    ScriptedModuleDialog& operator=(const ScriptedModuleDialog&) = delete;

    void Answer(int button, const Record& record = {}) { m_answers.emplace_back(button, record); }

    std::vector<Record> shown;

private:
    std::deque<std::pair<int, Record>> m_answers;
};
