#pragma once

#include "scratch_folder.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the targets of stored files share: the input as text, as a file, as an open stream, in the
// other line-end forms, and a user interface whose message boxes are expected and dropped.

inline std::string_view InputText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The bytes as the file of the name in the run's folder (made on first use); its path.
inline std::string WriteInput(const std::string& target, const std::string& name, std::string_view bytes)
{
    std::filesystem::create_directories(ScratchFolder(target));
    const std::filesystem::path path = ScratchFolder(target) / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
}

using MemoryFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The bytes as a stream open for reading, for readers that take an open file.
inline MemoryFile OpenInMemory(std::string_view bytes)
{
    MemoryFile file(fmemopen(const_cast<char*>(bytes.empty() ? "" : bytes.data()), bytes.size(), "rb"),
                    &std::fclose);
    Require(file != nullptr);
    return file;
}

// A text without carriage returns in its other forms: each line end as CR LF, and as a lone CR. A
// reader takes every form alike. Nothing for a text that has a CR already.
inline std::vector<std::string> OtherLineEnds(std::string_view text)
{
    if (text.find('\r') != std::string_view::npos) {
        return {};
    }
    std::vector<std::string> forms(2);
    for (const char c : text) {
        forms[0] += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
        forms[1] += c == '\n' ? '\r' : c;
    }
    return forms;
}

// The user interface of the run: the boxes of damaged files are expected. Emptied for each input.
inline FakeUserInterface& QuietUserInterface()
{
    static FakeUserInterface* ui = new FakeUserInterface;
    static const ExpectMessageBoxes* expected = new ExpectMessageBoxes;
    (void)expected;
    ui->boxes.clear();
    ui->calls.clear();
    return *ui;
}
