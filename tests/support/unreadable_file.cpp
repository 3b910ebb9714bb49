/*
 * Clears a file's mode and lowers the calling thread's capabilities that would bypass it, then
 * undoes both in the destructor, which must run on the same thread because capabilities are per
 * thread.
 */
#include "support/unreadable_file.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool Capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

UnreadableFile::UnreadableFile(std::filesystem::path path)
    : m_path(std::move(path)), m_perms(std::filesystem::status(m_path).permissions())
{
    std::filesystem::permissions(m_path, std::filesystem::perms::none);
    __user_cap_data_struct data[2] = {};
    if (Capabilities(data, false) && (data[0].effective & kOverrides) != 0) {
        m_effective[0] = data[0].effective;
        m_effective[1] = data[1].effective;
        // Only the effective set is lowered: the bits stay in the permitted set, without which the
        // destructor could not raise them again.
        data[0].effective &= ~kOverrides;
        m_capsChanged = Capabilities(data, true);
        EXPECT_TRUE(m_capsChanged) << "the test cannot make a file unreadable for root";
    }
}

UnreadableFile::~UnreadableFile()
{
    if (m_capsChanged) {
        __user_cap_data_struct data[2] = {};
        Capabilities(data, false);
        data[0].effective = m_effective[0];
        data[1].effective = m_effective[1];
        Capabilities(data, true);
    }
    // The error code keeps the destructor from throwing, say when the file is gone by then.
    std::error_code ec;
    std::filesystem::permissions(m_path, m_perms, ec);
}
