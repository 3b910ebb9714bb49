/*
 * Checks a reader that loads a whole log and walks its lines both ways: forward without the empty
 * ones, backward with them. Load comes first, then Rewind(0) puts the walk before the first line
 * and Rewind(1) past the last. Hand-written cases place line ends and ,PBRO, marks on either side
 * of the reader's 64-byte blocks. Longer, generated logs are held against PlainLines, a separate
 * reading of the same bytes. The rest covers failed loads, a reader used again, a pipe and a
 * simulated recording.
 */
#include "events/text_file_lines.h"
#include "support/file_bytes.h"
#include "support/plain_lines.h"
#include "support/recorder_tree.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class TextFileLinesTest : public testing::Test
{
protected:
    // Returns the full path, so the call can stand inside Load. Without a name each write replaces
    // the same file.
    std::string Write(const std::string& bytes, const std::string& name = "vdrevent.log")
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        WriteFileBytes(path, bytes);
        return path;
    }

    // Begins wherever the reader stands and does not rewind, so it gives the whole log only after
    // Load or Rewind(0). The views are copied into strings because they point into the reader's
    // buffer, which the next Load reuses.
    Lines Forward()
    {
        Lines lines;
        std::string_view line;
        while (reader.NextLine(line)) {
            lines.emplace_back(line);
        }
        return lines;
    }

    // Rewinds past the end first, so the result does not depend on an earlier walk. Lines come
    // last to first.
    Lines Backward()
    {
        reader.Rewind(1);
        Lines lines;
        std::string_view line;
        while (reader.PrevLine(line)) {
            lines.emplace_back(line);
        }
        return lines;
    }

    QTemporaryDir dir;
    CTextFileLines reader;
};

struct SplitCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // A string and not a char pointer, since a log may contain NUL bytes.
    std::string bytes;
    Lines forward;  // the non-empty lines
    Lines backward; // every line, last first
};

class TextFileLinesSplit : public TextFileLinesTest, public testing::WithParamInterface<SplitCase>
{
};

TEST_P(TextFileLinesSplit, GivesEveryLineInsideTheBuffer)
{
    const SplitCase& c = GetParam();
    ASSERT_TRUE(reader.Load(Write(c.bytes)));
    EXPECT_EQ(Forward(), c.forward);
    EXPECT_EQ(Backward(), c.backward);
    // Past either end the walk stays there.
    std::string_view line;
    // Backward has just run off the start, so another step back must fail. The same is then tried
    // at the other end.
    EXPECT_FALSE(reader.PrevLine(line));
    reader.Rewind(1);
    EXPECT_FALSE(reader.NextLine(line));
}

// CR LF is one end, but LF CR is two, and "A\r\r\nB" has an empty line between A and B. An end
// after the last line opens no further line, so the five ends of OnlyLineEnds give five empty
// lines and an empty file gives none. In CrLfAcrossSpans the CR is byte 63 and the LF byte 64, so
// the pair is split between two blocks. In ManyEndsInASpan the first of nine LFs ends A and the
// other eight make empty lines.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextFileLinesSplit,
    testing::Values(SplitCase{"CrLf", "A\r\n\r\nB\r\n", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"Lf", "A\n\nB\n", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"LoneCr", "A\r\rB\r", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"Mixed", "A\r\nB\nC\rD", {"A", "B", "C", "D"}, {"D", "C", "B", "A"}},
                    SplitCase{"CrCrLf", "A\r\r\nB\r\n", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"LfCr", "A\n\rB", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"LastLineWithoutEnd", "A\r\nB", {"A", "B"}, {"B", "A"}},
                    SplitCase{"OnlyLineEnds", "\r\n\r\n\r\n\n\r", {}, {"", "", "", "", ""}},
                    SplitCase{"Empty", "", {}, {}},
                    SplitCase{"NulInsideALine",
                              std::string("A\0B\r\nC\r\n", 8),
                              {std::string("A\0B", 3), "C"},
                              {"C", std::string("A\0B", 3)}},
                    // The reader looks at 64 bytes at a time: pairs and ends on either side of a boundary.
                    SplitCase{"CrLfAcrossSpans",
                              std::string(63, 'a') + "\r\nB",
                              {std::string(63, 'a'), "B"},
                              {"B", std::string(63, 'a')}},
                    SplitCase{"LoneCrAtSpanEnd",
                              std::string(63, 'a') + "\r\rB",
                              {std::string(63, 'a'), "B"},
                              {"B", "", std::string(63, 'a')}},
                    SplitCase{"LfOpensASpan",
                              std::string(64, 'a') + "\nB\n",
                              {std::string(64, 'a'), "B"},
                              {"B", std::string(64, 'a')}},
                    SplitCase{"LastLineFillsItsSpan",
                              "A\n" + std::string(62, 'b'),
                              {"A", std::string(62, 'b')},
                              {std::string(62, 'b'), "A"}},
                    SplitCase{"NoEndOverSeveralSpans",
                              std::string(200, 'x'),
                              {std::string(200, 'x')},
                              {std::string(200, 'x')}},
                    // More line ends in one span than the reader places without a branch.
                    SplitCase{"ManyEndsInASpan",
                              "A" + std::string(9, '\n') + "B\r\n\r\n",
                              {"A", "B"},
                              {"", "B", "", "", "", "", "", "", "", "", "A"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(TextFileLinesTest, ForwardAndBackwardWalksMeet)
{
    ASSERT_TRUE(reader.Load(Write("A\r\n\r\nB\r\n")));
    std::string_view line;
    ASSERT_TRUE(reader.NextLine(line));
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "B");
    // Both directions share one position. It stands on B, so the step back gives the empty line
    // which the forward walk passed over.
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "A");
    EXPECT_FALSE(reader.PrevLine(line));
    // The failed step left the walk before the first line, so going forward gives A once more and
    // does not skip to B.
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "A");

    // Only 0 and 1 name an end of the log, and another value is refused.
    EXPECT_FALSE(reader.Rewind(2));
    ASSERT_TRUE(reader.Rewind(1));
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "B");
}

TEST_F(TextFileLinesTest, LinesAreTerminatedInTheBufferAndCutInCopies)
{
    const std::string longLine(300, 'x');
    ASSERT_TRUE(reader.Load(Write("A,1\r\n" + longLine + "\r\n")));
    std::string_view line;
    ASSERT_TRUE(reader.NextLine(line));
    // The byte after the view is a NUL where the file had its line end, so line.data() also works
    // as a C string.
    EXPECT_EQ(line.data()[line.size()], '\0');
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, longLine);
    EXPECT_EQ(line.data()[line.size()], '\0');

    std::string copy;
    reader.Rewind(1);
    ASSERT_TRUE(reader.PrevLine(copy));
    // The overload that fills a string cuts the line to 255 bytes, while the view above gave all
    // 300.
    EXPECT_EQ(copy, longLine.substr(0, 255));
    ASSERT_TRUE(reader.PrevLine(copy));
    EXPECT_EQ(copy, "A,1");
    reader.Rewind(0);
    ASSERT_TRUE(reader.NextLine(copy));
    EXPECT_EQ(copy, "A,1");
}

TEST_F(TextFileLinesTest, AFailedLoadLeavesNoLines)
{
    // A good load first, so that lines left over from it would show after the failures.
    ASSERT_TRUE(reader.Load(Write(std::string(10000, 'a') + "\r\nB\r\n", "big.log")));
    EXPECT_FALSE(reader.Load(dir.filePath("missing.log").toStdString()));
    EXPECT_EQ(reader.GetLineCount(), 0u);
    // A folder exists and can be opened but not read as a file, so this fails at a later point
    // than the missing file does.
    EXPECT_FALSE(reader.Load(dir.path().toStdString()));
    EXPECT_EQ(reader.GetLineCount(), 0u);

    // The larger buffer is reused for the smaller file.
    ASSERT_TRUE(reader.Load(Write("C\r\n", "small.log")));
    EXPECT_EQ(Forward(), Lines{"C"});
}

struct PbroCase
{
    const char* name;
    std::string bytes;
    Lines lines;
};

class TextFileLinesPbro : public TextFileLinesTest, public testing::WithParamInterface<PbroCase>
{
};

TEST_P(TextFileLinesPbro, MovesTheMarkOfTheFirstOccurrenceOnly)
{
    // The mark is moved while loading or walking, never in the file, so the expected lines differ
    // from the bytes written.
    ASSERT_TRUE(reader.Load(Write(GetParam().bytes)));
    EXPECT_EQ(Forward(), GetParam().lines);
}

// The comma behind PBRO changes places with the byte after it: ",PBRO,X,1" becomes ",PBROX,,1",
// and the line keeps its length. Only the first mark of a line is treated, and a comma right
// before a line end or the end of the file stays. A NUL is moved like other bytes. With 58 leading
// bytes the mark fills bytes 58 to 63, so the byte to be moved is the first of the next block;
// with 60 the mark itself is split.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextFileLinesPbro,
    testing::Values(
        PbroCase{"Moved", "13,0,1,2,PBRO,X,1\r\n", {"13,0,1,2,PBROX,,1"}},
        PbroCase{"Marked", "x,PBRO,X,1\r\n", {"x,PBROX,,1"}},
        PbroCase{"Without", "13,0,1,2,PBR,X\r\n13,0,PBROX,1\r\n", {"13,0,1,2,PBR,X", "13,0,PBROX,1"}},
        PbroCase{"FirstOnly", ",PBRO,A,,PBRO,B,\r\n", {",PBROA,,,PBRO,B,"}},
        PbroCase{"EveryLine", ",PBRO,A\r\n,PBRO,B\n", {",PBROA,", ",PBROB,"}},
        PbroCase{"AtLineEnd", "x,PBRO,\r\n,PBRO,Y\r\n", {"x,PBRO,", ",PBROY,"}},
        PbroCase{"AtFileEnd", "x,PBRO,", {"x,PBRO,"}},
        PbroCase{"BeforeANul", std::string("x,PBRO,\0Z\r\n", 11), {std::string("x,PBRO\0,Z", 9)}},
        // The mark, or the byte it moves, in the next 64 bytes.
        PbroCase{
            "MarkAcrossSpans", std::string(60, 'x') + ",PBRO,A,1\r\n", {std::string(60, 'x') + ",PBROA,,1"}},
        PbroCase{
            "MovedByteInTheNextSpan", std::string(58, 'x') + ",PBRO,A", {std::string(58, 'x') + ",PBROA,"}},
        PbroCase{"LineEndInTheNextSpan",
                 std::string(58, 'x') + ",PBRO,\r\nA",
                 {std::string(58, 'x') + ",PBRO,", "A"}},
        PbroCase{"SecondInALaterSpan",
                 ",PBRO,A" + std::string(100, 'x') + ",PBRO,B\r\n,PBRO,C",
                 {",PBROA," + std::string(100, 'x') + ",PBRO,B", ",PBROC,"}}),
    [](const testing::TestParamInfo<PbroCase>& info) { return info.param.name; });

// Every way into the middle of a log and back: going back from the line the forward walk stopped on
// gives every line before it, empty ones too; from past the end, every line.
TEST_F(TextFileLinesTest, TurnsBackAfterAnyNumberOfLines)
{
    for (const std::string& lineEnd : {std::string("\r\n"), std::string("\n"), std::string("\r")}) {
        std::string bytes;
        for (const std::string& line : {"A", "", "BB", "", "", ",PBRO,X,1", "", "D"}) {
            // The marked line gets 70 more bytes, so it is longer than a block and the line ends
            // after it fall in a later one.
            bytes += line + (line == std::string(",PBRO,X,1") ? std::string(70, 'c') : "") + lineEnd;
        }
        const Lines lines = PlainLines(bytes);
        // The number of forward steps that can succeed, as empty lines are passed over.
        const auto nonEmpty =
            std::size_t(std::count_if(lines.begin(), lines.end(), [](auto& l) { return !l.empty(); }));
        ASSERT_TRUE(reader.Load(Write(bytes)));
        // The last round takes one step too many, which puts the walk past the end.
        for (std::size_t forward = 0; forward <= nonEmpty + 1; ++forward) {
            reader.Rewind(0);
            std::string_view line;
            for (std::size_t n = 0; n < forward; ++n) {
                EXPECT_EQ(reader.NextLine(line), n < nonEmpty);
            }
            // The index of the line the walk stopped on.
            std::size_t current = lines.size();
            // Counts non-empty lines until the one the walk stopped on. If the walk ran past the
            // end no line matches, and current stays at lines.size(), which makes all lines
            // expected.
            for (std::size_t i = 0, seen = 0; forward > 0 && i < lines.size(); ++i) {
                seen += !lines[i].empty();
                if (seen == forward) {
                    current = i;
                    break;
                }
            }
            Lines back;
            while (reader.PrevLine(line)) {
                back.emplace_back(line);
            }
            // A reverse iterator points at the element before its base, so the line at current is
            // left out. For "A", "", "BB" after two steps current is 2, and going back should give
            // "" and then "A".
            const Lines expected(std::make_reverse_iterator(lines.begin() + std::ptrdiff_t(current)),
                                 lines.rend());
            // With no step taken the walk stands before the first line and nothing lies behind it.
            EXPECT_EQ(back, forward == 0 ? Lines{} : expected)
                << testing::PrintToString(bytes) << " after " << forward;
        }
    }
}

TEST_F(TextFileLinesTest, WalksBackFirstThenForward)
{
    ASSERT_TRUE(reader.Load(Write("A\r\n\r\nB\nC\rD")));
    // Goes to the end before a forward step was made, so the lines must be found without a forward
    // walk having split the log.
    reader.Rewind(1);
    std::string_view line;
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "D");
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "C");
    // The walk stands on C, so D comes next. The failed step after it goes past the end, and from
    // there the first line back is D again.
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "D");
    EXPECT_FALSE(reader.NextLine(line));
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "D");
}

struct LoadErrorCase
{
    const char* name;
    std::string path; // inside the test's folder
    // The errno value that GetError must give after the failed load.
    int error;
};

class TextFileLinesLoadError : public TextFileLinesTest, public testing::WithParamInterface<LoadErrorCase>
{
};

TEST_P(TextFileLinesLoadError, NamesTheCauseAndLeavesNoLines)
{
    // A good load comes first, to show that the failure replaces an error of 0 and removes lines
    // that were there.
    ASSERT_TRUE(reader.Load(Write("A\r\nB\r\n")));
    EXPECT_EQ(reader.GetError(), 0);
    EXPECT_FALSE(reader.Load(dir.filePath(QString::fromStdString(GetParam().path)).toStdString()));
    EXPECT_EQ(reader.GetError(), GetParam().error);
    EXPECT_EQ(reader.GetLineCount(), 0u);
    EXPECT_EQ(Forward(), Lines{});
    EXPECT_EQ(Backward(), Lines{});
    // The failure must not stick: the next good load sets the error back to 0.
    ASSERT_TRUE(reader.Load(Write("C\r\n", "next.log")));
    EXPECT_EQ(reader.GetError(), 0);
    EXPECT_EQ(Forward(), Lines{"C"});
}

// A missing folder in the path gives the same cause as a missing file. The path "." is the test's
// folder itself, which cannot be read as a file.
INSTANTIATE_TEST_SUITE_P(Causes, TextFileLinesLoadError,
                         testing::Values(LoadErrorCase{"Missing", "missing.log", ENOENT},
                                         LoadErrorCase{"MissingFolder", "nowhere/vdrevent.log", ENOENT},
                                         LoadErrorCase{"Folder", ".", EISDIR}),
                         [](const testing::TestParamInfo<LoadErrorCase>& info) { return info.param.name; });

// A log of thousands of empty lines, then a small one: the table grows, and what it held before
// does not show through.
TEST_F(TextFileLinesTest, AReusedReaderShowsOnlyTheNewLog)
{
    // 20000 ends make 20000 empty lines, and the A without an end is one more.
    ASSERT_TRUE(reader.Load(Write(std::string(20000, '\n') + "A")));
    EXPECT_EQ(reader.GetLineCount(), 20001u);
    EXPECT_EQ(Forward(), Lines{"A"});
    EXPECT_EQ(Backward().size(), 20001u);

    // B and one empty line. Entries left from the long log would raise the count above 2 or turn
    // up in the walks.
    ASSERT_TRUE(reader.Load(Write("B\r\n\r\n", "small.log")));
    EXPECT_EQ(reader.GetLineCount(), 2u);
    EXPECT_EQ(Forward(), Lines{"B"});
    EXPECT_EQ(Backward(), (Lines{"", "B"}));
}

TEST_F(TextFileLinesTest, AHugeLineIsOneLine)
{
    std::string huge(3 << 20, 'h');
    // Single letters from the mark, one inside the line and one as its last byte. Without the rest
    // of ,PBRO, they must change nothing, and the line has to come back as it was.
    huge[1000] = 'O';
    huge[(3 << 20) - 1] = 'O';
    ASSERT_TRUE(reader.Load(Write("A\r\n" + huge + "\r\nB")));
    EXPECT_EQ(Forward(), (Lines{"A", huge, "B"}));
    EXPECT_EQ(Backward(), (Lines{"B", huge, "A"}));
    std::string copy;
    reader.Rewind(0);
    ASSERT_TRUE(reader.NextLine(copy));
    // The first call read A, this one reads the huge line and cuts it to the copy length.
    ASSERT_TRUE(reader.NextLine(copy));
    EXPECT_EQ(copy, huge.substr(0, CTextFileLines::kCopyLength));
}

// A pipe's size is unknown to fstat and its bytes come in pieces, as from a file that grows while it
// is read: the reader reads on to the end.
TEST_F(TextFileLinesTest, ReadsOnPastTheSizeItWasGiven)
{
    const std::string path = dir.filePath("pipe.log").toStdString();
    // A FIFO has a path like a file, so the reader can open it in the usual way.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string bytes;
    for (int i = 0; bytes.size() < 300000; ++i) {
        // Each seventh line carries a mark, so the rule is also tried on text that arrives in
        // pieces.
        bytes += "13,0,1,2,$GPRMC," + std::to_string(i) + (i % 7 == 0 ? ",PBRO,A,1" : "") + "\r\n";
    }
    // Writing needs a thread of its own. Opening a FIFO to write waits until someone opens it to
    // read, and a pipe holds less than these 300000 bytes, so a writer on the test's thread would
    // wait forever.
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        for (std::size_t at = 0; fd >= 0 && at < bytes.size();) {
            // At most 4000 bytes at a time, which cuts lines at arbitrary places. A write may take
            // fewer than asked, so the position moves on by what was really written.
            const ssize_t wrote =
                ::write(fd, bytes.data() + at, std::min<std::size_t>(bytes.size() - at, 4000));
            if (wrote <= 0) {
                break;
            }
            at += std::size_t(wrote);
        }
        // Closing is what gives the reader its end of file; with the writing end left open it
        // would go on waiting.
        if (fd >= 0) {
            ::close(fd);
        }
    });
    // The result is kept and checked only after the join. A failed ASSERT leaves the function at
    // once, and destroying a thread that has not been joined ends the whole program.
    const bool loaded = reader.Load(path);
    writer.join();
    ASSERT_TRUE(loaded) << reader.GetError();
    Lines expected = PlainLines(bytes);
    // The forward walk passes over empty lines, so they leave the expected list too.
    std::erase(expected, std::string());
    EXPECT_EQ(Forward(), expected);
}

// Logs of every length up to a few blocks, made of the bytes that matter to splitting and the ,PBRO,
// rule, so that line ends and marks fall on every place of a block and of the tail.
TEST_F(TextFileLinesTest, AgreesWithThePlainReadingOnMixedBytes)
{
    // Marks and line ends are written out whole and some twice, which makes their bytes frequent.
    // The NUL is added separately because a plain literal would stop at it.
    const std::string alphabet = ",PBRO,\r\nPBRO\r\nxy" + std::string(1, '\0');
    // A fixed seed, so each run makes the same logs and a failure can be repeated.
    std::mt19937 random(12);
    for (int round = 0; round < 3000; ++round) {
        // 0 to 199 bytes: from an empty log to three full blocks and a tail.
        std::string bytes(size_t(random() % 200), ' ');
        for (char& c : bytes) {
            c = alphabet[random() % alphabet.size()];
        }
        ASSERT_TRUE(reader.Load(Write(bytes)));
        Lines expected = PlainLines(bytes);
        // One list serves both walks: reversed with empty lines for the way back, then without
        // them and turned round again for the way forward.
        std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(Backward(), expected) << testing::PrintToString(bytes);
        std::erase(expected, std::string());
        std::reverse(expected.begin(), expected.end());
        reader.Rewind(0);
        ASSERT_EQ(Forward(), expected) << testing::PrintToString(bytes);
    }
}

// Logs of many kilobytes, more than the walk forward splits ahead of itself at once, made of the
// bytes that matter: walked forward part way first, then back, then forward again, they give the
// plain reading's lines, and their count.
TEST_F(TextFileLinesTest, LongLogsWalkedForwardFirstAgreeWithThePlainReading)
{
    // The twelve plain letters thin out ends and marks, so lines are longer than in the test
    // before.
    const std::string alphabet = ",PBRO,\r\nPBRO\r\nxy" + std::string(1, '\0') + std::string(12, 'c');
    std::mt19937 random(35);
    for (int round = 0; round < 40; ++round) {
        std::string bytes(8000 + std::size_t(random() % 24000), ' ');
        for (char& c : bytes) {
            c = alphabet[random() % alphabet.size()];
        }
        const Lines lines = PlainLines(bytes);
        Lines nonEmpty = lines;
        std::erase(nonEmpty, std::string());
        ASSERT_TRUE(reader.Load(Write(bytes)));

        // From 0 to all non-empty lines, so the turn can come anywhere, even before the first
        // line.
        const std::size_t forward = std::size_t(random()) % (nonEmpty.size() + 1);
        Lines walked;
        std::string_view line;
        // The count is tested first, so no line beyond the wanted number is read and the walk
        // stays on the last one taken.
        while (walked.size() < forward && reader.NextLine(line)) {
            walked.emplace_back(line);
        }
        ASSERT_EQ(walked, Lines(nonEmpty.begin(), nonEmpty.begin() + std::ptrdiff_t(forward)));
        // Back from the line the walk stopped on: every line before it.
        std::size_t current = 0;
        // The increment still runs after the last match, so current ends one past the line the
        // walk stopped on. For "", "A", "B" and one step it ends at 2.
        for (std::size_t seen = 0; seen < forward; ++current) {
            seen += !lines[current].empty();
        }
        Lines back;
        while (reader.PrevLine(line)) {
            back.emplace_back(line);
        }
        // Back to the line itself, which the reverse iterator below then leaves out: in the same
        // example before is 1 and only "" is expected. No steps give 0 and an empty list.
        const std::size_t before = current == 0 ? 0 : current - 1;
        ASSERT_EQ(back,
                  Lines(std::make_reverse_iterator(lines.begin() + std::ptrdiff_t(before)), lines.rend()));

        reader.Rewind(0);
        ASSERT_EQ(Forward(), nonEmpty);
        // The count includes the empty lines which the forward walk did not return.
        EXPECT_EQ(reader.GetLineCount(), lines.size());
        Lines reversed(lines.rbegin(), lines.rend());
        ASSERT_EQ(Backward(), reversed);
    }
}

TEST_F(TextFileLinesTest, ASimulatedMinuteReadsLineForLine)
{
    const auto tree = MakeRecorderTree(dir.path().toStdString(), {.minutes = 1});
    ASSERT_FALSE(tree.empty());
    const auto log = tree / "00/00/00/00/vdrevent.log";
    std::istringstream bytes(ReadFileBytes(log));
    Lines expected;
    std::string line;
    // getline splits at the LF and leaves the CR on the line, so the loop checks for it and takes
    // it off.
    while (std::getline(bytes, line)) {
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        expected.push_back(line);
    }

    ASSERT_TRUE(reader.Load(log));
    // Guards against a recording that is nearly empty, for which the comparison would prove
    // little.
    EXPECT_GT(expected.size(), 100u);
    // The expected lines are the raw ones, so they agree only if the simulated log has no empty
    // line and no mark that would be moved.
    EXPECT_EQ(Forward(), expected);
}

} // namespace
