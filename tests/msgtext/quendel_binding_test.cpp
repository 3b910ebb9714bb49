/*
 * Binds the program to the text library in different directories and checks the texts that come
 * back, or the report and the empty texts when binding fails. A test names a directory, binds, and
 * then asks for texts through MessageText. The directory and the clock belong to the binding and
 * outlast a test, so the fixture sets both back and binds again after each one.
 */
#include "modules/alarm_texts/quendel_binding.h"
#include "quendel_library.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The library holds the program's one binding; every test leaves it bound to the program's directory.
class QuendelBinding : public testing::Test
{
protected:
    void TearDown() override
    {
        // A test's FakeClock is a local of its body and is gone by now, so the pointer to it must
        // be dropped before another text is built.
        SetMessageTextClock(nullptr);
        SetMessageTextLibraryDirectory({});
        EXPECT_TRUE(BindMessageTextLibrary());
    }

    std::filesystem::path EmptyDirectory()
    {
        // The process id keeps test programs that run side by side apart. A second call in one
        // test gives the same directory, which create_directories accepts.
        m_empty = std::filesystem::temp_directory_path() / ("quendel-binding-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_empty);
        return m_empty;
    }

    ~QuendelBinding() override
    {
        // Stays empty unless the test asked for the directory, and then there is nothing to
        // remove.
        if (!m_empty.empty()) {
            std::filesystem::remove_all(m_empty);
        }
    }

private:
    ScopedConfigDir m_config;
    std::filesystem::path m_empty;
};

// Returns the call's result together with the text. The buffer starts full of '#', so an empty
// text in the result proves that a terminator was written at its start, and strnlen keeps the read
// inside the buffer if none was.
std::pair<int, std::string> MessageText(const char* hex, int outSize = 100)
{
    std::array<char, 300> out;
    out.fill('#');
    const int result = NmeaMessageText(hex, out.data(), outSize);
    return {result, std::string(out.data(), strnlen(out.data(), out.size()))};
}

} // namespace

TEST_F(QuendelBinding, ProgramDirectoryHoldsTheLibrary)
{
    ASSERT_TRUE(BindMessageTextLibrary());
    // The digits are the bytes 41, 10, 203, 0, 0 and 81: fault code 81 (hex 51) of central 3.
    EXPECT_EQ(MessageText("290ACB000051"),
              std::make_pair(1, std::string("FAULT (81) CENTRAL 3 MAINS FAULT ")));
}

TEST_F(QuendelBinding, TextsAreBuiltAtTheClocksNow)
{
    // The library in this directory answers with the time it is handed, so the text shows which
    // clock the binding asked.
    SetMessageTextLibraryDirectory(QUENDEL_ECHO_TIME_DIR);
    ASSERT_TRUE(BindMessageTextLibrary());
    FakeClock clock;
    clock.now = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    SetMessageTextClock(&clock);
    EXPECT_EQ(MessageText("29"), std::make_pair(1, std::string("1700000000")));
}

TEST_F(QuendelBinding, AnyFailureGivesNoText)
{
    ASSERT_TRUE(BindMessageTextLibrary());
    EXPECT_EQ(MessageText("290ACB00005"), std::make_pair(0, std::string())); // odd length
    EXPECT_EQ(MessageText(""), std::make_pair(0, std::string()));
    EXPECT_EQ(MessageText("2B0ACB000051"), std::make_pair(0, std::string())); // type 43 has no text
    EXPECT_EQ(MessageText("290ACB0000"), std::make_pair(0, std::string()));   // cut before the code
    // The text has 33 characters and does not fit in 20; it is refused, not cut.
    EXPECT_EQ(MessageText("290ACB000051", 20), std::make_pair(0, std::string()));
    EXPECT_EQ(MessageText(std::string(600, 'A').c_str()), std::make_pair(0, std::string()));
}

TEST_F(QuendelBinding, MissingLibraryFailsTheStartUp)
{
    SetMessageTextLibraryDirectory(EmptyDirectory());
    FakeUserInterface ui;
    EXPECT_FALSE(BindMessageTextLibraryOrReport());
    // The whole list of calls is compared, so a second box would fail the test too.
    EXPECT_EQ(ui.calls, std::vector<std::string>{"box:Zennorith error:Failed to load requeried DLL"});
    EXPECT_EQ(MessageText("290ACB000051"), std::make_pair(0, std::string()));
}

TEST_F(QuendelBinding, LibraryWithoutGetTextFailsTheStartUp)
{
    SetMessageTextLibraryDirectory(QUENDEL_WITHOUT_GETTEXT_DIR);
    FakeUserInterface ui;
    EXPECT_FALSE(BindMessageTextLibraryOrReport());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(MessageText("290ACB000051"), std::make_pair(0, std::string()));
}

TEST_F(QuendelBinding, CurrentDirectoryIsNotSearched)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // The current directory is now the library's own, so a search that fell back to it would bind
    // and fail the expectations below.
    std::filesystem::current_path(std::filesystem::path(QUENDEL_LIBRARY).parent_path());
    SetMessageTextLibraryDirectory(EmptyDirectory());
    EXPECT_FALSE(BindMessageTextLibrary());
    SetMessageTextLibraryDirectory("relative");
    EXPECT_FALSE(BindMessageTextLibrary());
    // The current directory belongs to the whole process, so later tests would inherit the change.
    std::filesystem::current_path(before);
}

TEST_F(QuendelBinding, ReportsNothingWhenBound)
{
    FakeUserInterface ui;
    EXPECT_TRUE(BindMessageTextLibraryOrReport());
    EXPECT_TRUE(ui.calls.empty());
}
