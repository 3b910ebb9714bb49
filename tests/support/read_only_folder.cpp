/*
 * Makes a folder unwritable for the life of an object, either through a helper process with a
 * mount namespace of its own or by taking the write permissions away. The constructor picks the
 * way, and each way sets the path only as its last step, so a failure leaves it empty beside a
 * skip reason. The destructor undoes whatever was done: helper, then capabilities, then
 * permissions.
 */
#include "support/read_only_folder.h"

#include <QProcess>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How long the helper may take to start, answer or end: a bound, never a pause.
constexpr int kHelperWaitMs = 30000;
constexpr unsigned kOverride = 1u << CAP_DAC_OVERRIDE;
constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// The kernel's version 3 layout spreads the capability sets over two structs, the first holding
// bits 0 to 31. Process id 0 in the header means the calling thread.
bool Capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const fs::path& folder, ReadOnlyWay way)
{
    if (way == ReadOnlyWay::Mount) {
        Mount(fs::absolute(folder));
    } else {
        TakePermissions(folder);
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_helper) {
        // The end of its input ends the helper's cat, and the mount goes with the namespace; the
        // kill is for a helper that does not react.
        m_helper->closeWriteChannel();
        if (!m_helper->waitForFinished(kHelperWaitMs)) {
            m_helper->kill();
            m_helper->waitForFinished(kHelperWaitMs);
        }
    }
    if (m_capsChanged) {
        // The sets are read anew so that only the effective ones are replaced.
        __user_cap_data_struct data[2] = {};
        Capabilities(data, false);
        data[0].effective = m_effective[0];
        data[1].effective = m_effective[1];
        Capabilities(data, true);
    }
    for (const auto& [path, perms] : m_perms) {
        // The error code keeps a failure from throwing out of the destructor.
        std::error_code ec;
        fs::permissions(path, perms, ec);
    }
}

// The helper mounts the folder over itself read-only, says so, and holds its namespace until its input
// ends.
void ReadOnlyFolder::Mount(const fs::path& folder)
{
    m_helper = std::make_unique<QProcess>();
    // Private propagation keeps the mount out of the outer namespace. The shell is replaced by
    // cat, so the process id stays that of the namespace's holder.
    m_helper->start("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                                "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && "
                                "echo ready && exec cat >/dev/null",
                                QString::fromStdString(folder.string())});
    if (!m_helper->waitForStarted(kHelperWaitMs)) {
        m_skipReason = "no read-only mount: unshare cannot be started";
        return;
    }
    while (!m_helper->canReadLine() && m_helper->state() == QProcess::Running &&
           m_helper->waitForReadyRead(kHelperWaitMs)) {
    }
    if (m_helper->readLine().trimmed() != "ready") {
        m_skipReason = "no read-only bind mount in a mount namespace of its own: " +
                       m_helper->readAllStandardError().trimmed().toStdString();
        return;
    }
    // The leading slash is dropped because appending an absolute path would replace the prefix:
    // /tmp/a seen by process 123 becomes /proc/123/root/tmp/a.
    m_path = fs::path("/proc/" + std::to_string(m_helper->processId()) + "/root") / folder.relative_path();
}

void ReadOnlyFolder::TakePermissions(const fs::path& folder)
{
    __user_cap_data_struct data[2] = {};
    if (!Capabilities(data, false)) {
        m_skipReason = "the thread's capabilities cannot be read";
        return;
    }
    if ((data[0].effective & kOverride) != 0) {
        m_effective[0] = data[0].effective;
        m_effective[1] = data[1].effective;
        data[0].effective &= ~kOverride;
        m_capsChanged = Capabilities(data, true);
        if (!m_capsChanged) {
            m_skipReason = "root cannot do without CAP_DAC_OVERRIDE here";
            return;
        }
    }
    std::vector<fs::path> paths{folder};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Changing permissions follows a symlink, which could reach a file outside the folder.
        if (!entry.is_symlink()) {
            paths.push_back(entry.path());
        }
    }
    // The walk is complete before the first change. Mode 0755 becomes 0555, and the old mode is
    // kept for the destructor.
    for (const fs::path& path : paths) {
        const fs::perms perms = fs::status(path).permissions();
        m_perms[path] = perms;
        fs::permissions(path, perms & ~kWrite);
    }
    m_path = folder;
}
