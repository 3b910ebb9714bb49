#include "channels/ch_error.h"
#include "channels/ui/text_view.h"
#include "dialogs/modal_script.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "support/wait_until.h"

#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSystemErrorsCommand = 32912;
constexpr const char* kNoDriver = "No sound driver is available for use.";

// The bridge program where the sound system knows no device at all: an empty ALSA configuration leaves
// the "default" device unknown on any machine, with or without a sound card.
class SoundErrorLine : public BridgeProgram
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const std::string config = m_folder.filePath("asound.conf").toStdString();
        std::ofstream(config).close();
        if (const char* previous = std::getenv("ALSA_CONFIG_PATH")) {
            m_previous = previous;
        }
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
        BridgeProgram::SetUp();
    }
    void TearDown() override
    {
        BridgeProgram::TearDown();
        if (m_previous) {
            setenv("ALSA_CONFIG_PATH", m_previous->c_str(), 1);
        } else {
            unsetenv("ALSA_CONFIG_PATH");
        }
    }

    // The error's text in the first line that holds it, from the sentence on; empty without one.
    static std::string NoDriverText(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            if (const std::size_t at = line.find(kNoDriver); at != std::string::npos) {
                return line.substr(at);
            }
        }
        return {};
    }

private:
    QTemporaryDir m_folder;
    std::optional<std::string> m_previous;
};

TEST_F(SoundErrorLine, TheSystemErrorsListShowsTheSentenceThenItsCause)
{
    auto* errors = dynamic_cast<CChError*>(Channels()->GetErrorChannel());
    ASSERT_NE(errors, nullptr);
    ASSERT_TRUE(WaitUntil([errors] { return !NoDriverText(errors->GetLines()).empty(); }));

    frame->UpdateCommandUI();
    ASSERT_TRUE(Action(kSystemErrorsCommand)->isEnabled());
    if (!errors->IsWindowOpen()) {
        Action(kSystemErrorsCommand)->trigger();
    }
    auto* window = dynamic_cast<CChildWnd*>(errors->GetFrame());
    ASSERT_NE(window, nullptr);
    auto* view = qobject_cast<CTextView*>(window->GetView());
    ASSERT_NE(view, nullptr);
    std::vector<std::string> shown;
    view->GetLineBuffer().ExportLines(shown);
    EXPECT_EQ(NoDriverText(shown), "No sound driver is available for use. (snd_pcm_open())");
}

// The line stays while the windows are made again, and goes with the list's first emptying: a jump of
// the time while stopped, as Start and Clear empty it.
TEST_F(SoundErrorLine, TheLineStaysUntilAJumpEmptiesTheList)
{
    auto* errors = dynamic_cast<CChError*>(Channels()->GetErrorChannel());
    ASSERT_NE(errors, nullptr);
    ASSERT_TRUE(WaitUntil([errors] { return !NoDriverText(errors->GetLines()).empty(); }));
    QTabBar* tabs = frame->GetPane(0)->GetTabStrip();
    tabs->setCurrentIndex(frame->GetPageTab(kVideoPage));
    Settle();
    tabs->setCurrentIndex(frame->GetPageTab(kNavigationPage));
    Settle();
    EXPECT_FALSE(NoDriverText(errors->GetLines()).empty()) << "after a page switch";

    CModalScript script;
    script.Then("192", SetTimeAnswer(CTimeValue(2024, 5, 14, 9, 0, 30, 0)));
    frame->UpdateCommandUI();
    frame->OnCommand(kSetTimeCommand);
    ASSERT_TRUE(script.Done());
    Settle();
    EXPECT_EQ(NoDriverText(errors->GetLines()), "") << "after a jump";
}

} // namespace
