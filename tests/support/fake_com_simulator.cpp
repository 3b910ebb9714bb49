/*
 * Acts as the far end of a local socket that speaks in frames: three little-endian 32-bit words
 * (code, data, length) and then the bytes. The server and its connections live in a thread of
 * their own; public calls that touch them are queued there and block until done. What arrives is
 * stored under m_lock, which the test's thread takes to read copies. The runtime directory points
 * to a temporary folder for the simulator's lifetime.
 */
#include "support/fake_com_simulator.h"

#include "platform/user_socket.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

namespace {

// The caller makes sure that four bytes exist from `at` on. The lowest byte comes first: 1, 2, 0,
// 0 gives 513.
std::uint32_t Word(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 | std::uint32_t(in[at + 2]) << 16 |
           std::uint32_t(in[at + 3]) << 24;
}

} // namespace

// Lives in the simulator's thread with its server and connections.
class FakeComSimulator::Server : public QObject
{
public:
    explicit Server(FakeComSimulator& owner) : m_owner(owner) {}

    bool Listen(const QString& path)
    {
        // Made here and not in the constructor, because Listen runs in the simulator's thread and
        // a child object must be created in its parent's thread.
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(m_server, &QLocalServer::newConnection, this, [this] { Accept(); });
        return m_server->listen(path);
    }
    void Send(const std::vector<std::uint8_t>& bytes)
    {
        for (const auto& [socket, input] : m_inputs) {
            socket->write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
            socket->flush();
        }
    }

private:
    void Accept()
    {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // Makes an empty entry, so that Send also reaches a client that has not written yet.
            // The map is used in this thread alone and needs no lock.
            m_inputs[socket];
            {
                const std::lock_guard lock(m_owner.m_lock);
                ++m_owner.m_connections;
            }
            QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                m_inputs.erase(socket);
                // The socket is still sending its signal here, so it may not be deleted directly.
                socket->deleteLater();
                const std::lock_guard lock(m_owner.m_lock);
                --m_owner.m_connections;
            });
        }
    }
    void Read(QLocalSocket* socket)
    {
        const QByteArray arrived = socket->readAll();
        std::vector<std::uint8_t>& input = m_inputs[socket];
        input.insert(input.end(), arrived.begin(), arrived.end());
        const std::lock_guard lock(m_owner.m_lock);
        m_owner.m_bytes.insert(m_owner.m_bytes.end(), arrived.begin(), arrived.end());
        // One read may bring part of a frame or several. With length 2 a frame takes 14 bytes, so
        // of 15 bytes one stays for the next read. The first test makes sure that the length word
        // is there.
        while (input.size() >= 12 && input.size() >= 12 + Word(input, 8)) {
            Frame frame{Word(input, 0), Word(input, 4), {}};
            frame.bytes.assign(input.begin() + 12, input.begin() + 12 + std::ptrdiff_t(Word(input, 8)));
            input.erase(input.begin(), input.begin() + 12 + std::ptrdiff_t(frame.bytes.size()));
            // When silent, the frame is still recorded but gets no answer.
            if (frame.code == 1 && !m_owner.m_silent) {
                const auto answer = MakeFrame(1, std::uint32_t(m_owner.m_portHandle));
                socket->write(reinterpret_cast<const char*>(answer.data()), qint64(answer.size()));
                socket->flush();
            }
            // The lock is held from before the answer to here, so a test that sees the frame in
            // Frames() knows its answer has been written.
            m_owner.m_frames.push_back(std::move(frame));
        }
    }

    FakeComSimulator& m_owner;
    QLocalServer* m_server = nullptr;
    std::map<QLocalSocket*, std::vector<std::uint8_t>> m_inputs;
};

FakeComSimulator::FakeComSimulator(std::int32_t portHandle, bool listen) : m_portHandle(portHandle)
{
    QTemporaryDir folder;
    // The folder must outlast this local object; the destructor removes it.
    folder.setAutoRemove(false);
    m_folder = QFile::encodeName(folder.path()).toStdString();
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        m_hadRuntime = true;
        m_savedRuntime = runtime;
    }
    // Set before the path is asked for and before the thread starts, so that code in this process
    // which looks up the variable finds the private folder, and the new thread does not run during
    // the change.
    setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    m_path = UserSocketPath("COM Simul");
    m_thread.start();
    // Has no parent, because moveToThread refuses an object that has one.
    m_server = new Server(*this);
    m_server->moveToThread(&m_thread);
    if (listen) {
        Listen();
    }
}

FakeComSimulator::~FakeComSimulator()
{
    // The server is deleted in its own thread while the event loop still runs; after quit() the
    // blocking call would never return.
    QMetaObject::invokeMethod(
        m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    if (m_hadRuntime) {
        setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
    QDir(QFile::decodeName(QByteArray::fromStdString(m_folder))).removeRecursively();
}

bool FakeComSimulator::Listen()
{
    bool listening = false;
    const QString path = QFile::decodeName(QByteArray::fromStdString(m_path));
    // Blocking lets the lambda write to a local variable. Called from the simulator's own thread,
    // it would wait for itself.
    QMetaObject::invokeMethod(
        m_server, [&] { listening = m_server->Listen(path); }, Qt::BlockingQueuedConnection);
    return listening;
}

void FakeComSimulator::SetPortHandle(std::int32_t handle)
{
    const std::lock_guard lock(m_lock);
    m_portHandle = handle;
}

void FakeComSimulator::SetSilent(bool silent)
{
    const std::lock_guard lock(m_lock);
    m_silent = silent;
}

std::vector<FakeComSimulator::Frame> FakeComSimulator::Frames() const
{
    const std::lock_guard lock(m_lock);
    return m_frames;
}

std::vector<std::uint8_t> FakeComSimulator::Bytes() const
{
    const std::lock_guard lock(m_lock);
    return m_bytes;
}

int FakeComSimulator::ConnectionCount() const
{
    const std::lock_guard lock(m_lock);
    return m_connections;
}

void FakeComSimulator::SendReceived(const std::vector<std::uint8_t>& bytes)
{
    std::int32_t handle = 0;
    {
        // The lock is released before SendRaw blocks: the simulator's thread may be waiting for it
        // in Read or Accept, and neither side could go on.
        const std::lock_guard lock(m_lock);
        handle = m_portHandle;
    }
    SendRaw(MakeFrame(4, std::uint32_t(handle), bytes));
}

void FakeComSimulator::SendRaw(const std::vector<std::uint8_t>& bytes)
{
    QMetaObject::invokeMethod(
        m_server, [this, bytes] { m_server->Send(bytes); }, Qt::BlockingQueuedConnection);
}

std::vector<std::uint8_t> FakeComSimulator::MakeFrame(std::uint32_t code, std::uint32_t data,
                                                      const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> frame;
    // Code 4, data 1 and the single byte 170 become 4 0 0 0, 1 0 0 0, 1 0 0 0, 170: thirteen
    // bytes, the layout that Read takes apart.
    for (const std::uint32_t word : {code, data, std::uint32_t(bytes.size())}) {
        for (int i = 0; i < 4; ++i) {
            frame.push_back(std::uint8_t(word >> (8 * i)));
        }
    }
    frame.insert(frame.end(), bytes.begin(), bytes.end());
    return frame;
}
