/*
 * Replaces the program's user interface in tests: each service call becomes a line in a shared
 * list and returns at once, without showing anything. Constructing the object redirects message
 * boxes to it, and destroying it hands them back to the former target. Questions are answered from
 * values the test queued or set beforehand, so code that would wait for a user runs straight
 * through.
 */
#include "support/fake_user_interface.h"

#include "support/expect_message_boxes.h"

// The former target is read in the initialiser, before the body installs this object. Nested fakes
// must end in reverse order of creation, or a restored pointer would name one already gone.
FakeUserInterface::FakeUserInterface() : m_previous(GetMessageBoxTarget())
{
    SetMessageBoxTarget(this);
}

FakeUserInterface::~FakeUserInterface()
{
    SetMessageBoxTarget(m_previous);
}

void FakeUserInterface::BeginWaitCursor()
{
    calls.push_back("wait:on");
}

void FakeUserInterface::EndWaitCursor()
{
    calls.push_back("wait:off");
}

void FakeUserInterface::SetStatusText(const std::string& text)
{
    calls.push_back("status:" + text);
}

void FakeUserInterface::SetStatusPane(int pane, const std::string& text, const StatusPaneColors& colors)
{
    calls.push_back(StatusPaneCall(pane, text, colors));
}

void FakeUserInterface::BeginProgress(int lower, int upper, const std::string& caption,
                                      const std::string& message)
{
    calls.push_back("progress:" + std::to_string(lower) + ".." + std::to_string(upper) + ":" + caption + ":" +
                    message);
}

void FakeUserInterface::EndProgress()
{
    calls.push_back("progress:end");
}

void FakeUserInterface::SetProgressPos(int position)
{
    calls.push_back("progress:pos:" + std::to_string(position));
}

void FakeUserInterface::StepProgress(int n)
{
    calls.push_back("progress:step:" + std::to_string(n));
}

void FakeUserInterface::Idle()
{
    calls.push_back("idle");
}

ProgressCallback FakeUserInterface::GetProgressCallback()
{
    // The callback captures this object, so it must not be called after the fake is destroyed. It
    // returns 0 whatever the count.
    return [this](std::int64_t count) {
        calls.push_back("callback:" + std::to_string(count));
        return 0;
    };
}

void FakeUserInterface::SetCaption(const std::string& vdbName)
{
    calls.push_back("caption:" + vdbName);
}

bool FakeUserInterface::AddPage(int page, const std::string& label)
{
    calls.push_back("page:add:" + std::to_string(page) + ":" + label);
    return true;
}

bool FakeUserInterface::RemovePage(int page)
{
    calls.push_back("page:remove:" + std::to_string(page));
    return true;
}

void FakeUserInterface::RemoveAllPages()
{
    calls.push_back("page:removeall");
}

void FakeUserInterface::SetActivePage(int leftPage, int rightPage)
{
    calls.push_back("page:active:" + std::to_string(leftPage) + ":" + std::to_string(rightPage));
}

void FakeUserInterface::ShowPanes(bool show)
{
    calls.push_back(show ? "panes:show" : "panes:hide");
}

int FakeUserInterface::ShowMessageBox(const MessageBoxRequest& request)
{
    CheckMessageBoxExpected(request);
    boxes.push_back(request);
    calls.push_back("box:" + request.caption + ":" + request.text);
    // Each box uses up one queued answer. With only 7 in the queue, the first box returns 7 and
    // the second gets the default for its buttons.
    if (answers.empty()) {
        return DefaultAnswer(request.buttons);
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool FakeUserInterface::RunConfigWizard()
{
    calls.push_back("wizard");
    return wizardAnswer;
}
