#pragma once

#include "core/iimport_dialogs.h"
#include "platform/user_interface.h"

#include <deque>
#include <string>
#include <vector>

// Scripted import questions: each question takes the next answer given in advance (IDCANCEL when none is
// left); a row given with an IDOK answer to SelectStoredDbConfig becomes the user's choice. Every
// question is recorded with a copy of what it was given. Becomes the import's dialogs for its lifetime.
class FakeImportDialogs : public IImportDialogs
{
public:
    struct Answer
    {
        int button = IDCANCEL;
        VdbPosition chosen = nullptr;
    };

    FakeImportDialogs() : m_previous(GetImportDialogs()) { SetImportDialogs(this); }
    ~FakeImportDialogs() override { SetImportDialogs(m_previous); }
    FakeImportDialogs(const FakeImportDialogs&) = delete;
    FakeImportDialogs& operator=(const FakeImportDialogs&) = delete;

    int NewEvents(DlgNewEventsData& data) override
    {
        calls.push_back("NewEvents");
        newEvents.push_back(data);
        return Next().button;
    }
    int SelectStoredDbConfig(DlgSelectStoredDbConfigData& data) override
    {
        calls.push_back("SelectStoredDbConfig");
        selections.push_back(data);
        const Answer answer = Next();
        if (answer.button == IDOK && answer.chosen) {
            data.current = answer.chosen;
        }
        return answer.button;
    }
    // A text box is shown and closed; it takes no answer.
    int TextBox(const DlgTextBoxData& data) override
    {
        calls.push_back("TextBox");
        textBoxes.push_back(data);
        return IDOK;
    }
    // An IDOK answer chooses `norcontrolChoice`.
    int NorcontrolChannel(DlgNorcontrolChannelData& data) override
    {
        calls.push_back("NorcontrolChannel");
        const Answer answer = Next();
        if (answer.button == IDOK) {
            data.chosen = norcontrolChoice;
        }
        return answer.button;
    }

    std::deque<Answer> answers;
    CSourceAddress norcontrolChoice;
    std::vector<DlgTextBoxData> textBoxes;
    std::vector<std::string> calls;
    std::vector<DlgNewEventsData> newEvents;
    std::vector<DlgSelectStoredDbConfigData> selections;

private:
    Answer Next()
    {
        if (answers.empty()) {
            return {};
        }
        const Answer next = answers.front();
        answers.pop_front();
        return next;
    }

    IImportDialogs* m_previous;
};
