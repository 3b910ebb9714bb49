// The program under a file-size limit (ulimit -f), started by its own start-up path as a shell that
// raises SIGXFSZ on a write past the limit would start it: an import with copy fails naming the file and
// "File too large", and the program is still running. The program runs in a fresh process: a fork of
// this one, which has painted, would wait for ever on the painting threads a fork does not carry.
#include "shell/frame/main_frame.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/ui/program_on_sample.h"

#include <QPixmap>
#include <QProgressBar>
#include <QTemporaryFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr int kImport = 32788;
// Room for the program's small files; the first minute's log holds 127711 bytes.
constexpr rlim_t kFileSizeLimit = 65536;
constexpr const char* kImportUnderALimit = "CopyCutShortInAFreshProcess.ImportsUnderALimit";

// Runs only in the process that ExpectTheFileNamedUnderALimit starts.
TEST(CopyCutShortInAFreshProcess, ImportsUnderALimit)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for CopyCutShort and ChildBound";
    }
    const ExpectMessageBoxes expect;
    ProgramOnSample program;
    program.programDialogs = &program.sampleDialogs;
    ASSERT_TRUE(program.Start());
    program.frame->OnCommand(kImport);
    std::string text = "running";
    for (const MessageBoxRequest& box : program.boxes.boxes) {
        text += "\n" + box.text;
    }
    ReplyToParent(text);
}

void ExpectTheFileNamedUnderALimit()
{
    const std::optional<std::string> reply = RunCaseInFreshProcess(kImportUnderALimit, kFileSizeLimit);
    ASSERT_TRUE(reply) << "the program ended";
    EXPECT_TRUE(reply->starts_with("running\nUnable to copy the recorder data from \"" +
                                   ProgramOnSample::SamplePath() + "\" to \""))
        << *reply;
    EXPECT_NE(reply->find("/00/00/00/00/vdrevent.log\"\n" + std::string(std::strerror(EFBIG))),
              std::string::npos)
        << *reply;
}

TEST(CopyCutShort, UnderAFileSizeLimitTheProgramNamesTheFileAndGoesOn)
{
    ExpectTheFileNamedUnderALimit();
}

// A child that blocks for ever is killed at its bound, and the test says so.
TEST(ChildBound, AChildThatOverrunsIsKilledAndReported)
{
    int pidPipe[2];
    ASSERT_EQ(pipe(pidPipe), 0);
    const auto blocks = [&]() -> std::string {
        const pid_t self = getpid();
        if (write(pidPipe[1], &self, sizeof self) == sizeof self) {
            for (;;) {
                pause();
            }
        }
        return "not blocked";
    };
    std::optional<std::string> reply = "not run";
    EXPECT_NONFATAL_FAILURE(reply = RunInChildProcess(blocks, std::chrono::milliseconds(200)),
                            "overran its bound and was killed");
    EXPECT_FALSE(reply);
    close(pidPipe[1]);
    // Once the child is gone its end of the pipe is closed, so this read does not wait.
    pid_t child = 0;
    if (read(pidPipe[0], &child, sizeof child) == sizeof child) {
        errno = 0;
        EXPECT_EQ(kill(child, 0), -1);
        EXPECT_EQ(errno, ESRCH) << "the child is still there";
    }
    close(pidPipe[0]);
}

// Painting a large widget hands work to the painting threads, as the import's progress bar does in the
// program; the program runs after that.
TEST(ChildBound, TheProgramUnderALimitRunsAfterThisProcessPainted)
{
    QProgressBar bar;
    bar.resize(1200, 300);
    bar.setValue(50);
    ASSERT_FALSE(bar.grab().isNull());
    ExpectTheFileNamedUnderALimit();
}

// While it lives, this process's standard output and error append to a file already past the children's
// limit, as when a whole run is appended to a log; what was written meanwhile is passed on at its end.
class OutputPastTheLimit
{
public:
    OutputPastTheLimit()
    {
        m_file.open();
        m_file.write(std::string(kFileSizeLimit + 1, '.').c_str());
        m_file.flush();
        std::fflush(nullptr);
        std::cout.flush();
        for (const int fd : {1, 2}) {
            m_saved[fd - 1] = dup(fd);
            const int appending = open(m_file.fileName().toLocal8Bit().constData(), O_WRONLY | O_APPEND);
            dup2(appending, fd);
            close(appending);
        }
    }
    OutputPastTheLimit(const OutputPastTheLimit&) = delete;
    OutputPastTheLimit& operator=(const OutputPastTheLimit&) = delete;
    ~OutputPastTheLimit()
    {
        std::fflush(nullptr);
        std::cout.flush();
        for (const int fd : {1, 2}) {
            dup2(m_saved[fd - 1], fd);
            close(m_saved[fd - 1]);
        }
        m_file.seek(qint64(kFileSizeLimit + 1));
        std::cout << m_file.readAll().toStdString() << std::flush;
    }

private:
    QTemporaryFile m_file;
    int m_saved[2] = {-1, -1};
};

TEST(ChildOutput, TheProgramUnderALimitRunsWhileTheTestsOutputIsPastIt)
{
    const OutputPastTheLimit output;
    ExpectTheFileNamedUnderALimit();
}

TEST(ChildOutput, AForkedChildUnderALimitWritesWhileTheTestsOutputIsPastIt)
{
    const OutputPastTheLimit output;
    const std::optional<std::string> reply = RunInChildProcess([] {
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        std::cout << "the child writes a line" << std::endl;
        return std::string("written");
    });
    EXPECT_EQ(reply, "written");
}

} // namespace
