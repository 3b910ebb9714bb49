// The program under a file-size limit (ulimit -f), started by its own start-up path as a shell that
// raises SIGXFSZ on a write past the limit would start it: an import with copy fails naming the file and
// "File too large", and the program is still running.
#include "shell/frame/main_frame.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/ui/program_on_sample.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kImport = 32788;

TEST(CopyCutShort, UnderAFileSizeLimitTheProgramNamesTheFileAndGoesOn)
{
    const std::optional<std::string> reply = RunInChildProcess([] {
        std::signal(SIGXFSZ, SIG_DFL);
        const ExpectMessageBoxes expect;
        ProgramOnSample program;
        program.programDialogs = &program.sampleDialogs;
        rlimit limit{};
        if (!program.Start() || getrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return std::string("not started");
        }
        // Room for the program's small files; the first minute's log holds 127711 bytes.
        limit.rlim_cur = 65536;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return std::string("no limit: ") + std::strerror(errno);
        }
        program.frame->OnCommand(kImport);
        std::string text = "running";
        for (const MessageBoxRequest& box : program.boxes.boxes) {
            text += "\n" + box.text;
        }
        return text;
    });

    ASSERT_TRUE(reply) << "the program ended";
    if (reply->starts_with("no limit: ")) {
        GTEST_SKIP() << *reply;
    }
    EXPECT_TRUE(reply->starts_with("running\nUnable to copy the recorder data from \"" +
                                   ProgramOnSample::SamplePath() + "\" to \""))
        << *reply;
    EXPECT_NE(reply->find("/00/00/00/00/vdrevent.log\"\n" + std::string(std::strerror(EFBIG))),
              std::string::npos)
        << *reply;
}

} // namespace
