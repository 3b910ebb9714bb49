#pragma once

#include <QThread>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The port simulator for tests: listens on the current user's socket "COM Simul", readable by its
// owner only, in a thread of its own, so that a link on the test's thread can wait for its answers.
// It answers every open request with the port handle it is given (or not at all while silent),
// keeps every frame it gets and every byte in the order they came, and sends bytes back to its
// links as received frames, or as raw bytes.
class FakeComSimulator
{
public:
    struct Frame
    {
        std::uint32_t code = 0;
        std::uint32_t data = 0;
        std::vector<std::uint8_t> bytes;
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    // Points $XDG_RUNTIME_DIR at a private folder of the test's for its lifetime; listens unless told
    // not to.
    explicit FakeComSimulator(std::int32_t portHandle = 7, bool listen = true);
    ~FakeComSimulator();
    FakeComSimulator(const FakeComSimulator&) = delete;
    FakeComSimulator& operator=(const FakeComSimulator&) = delete;

    bool Listen();
    // The socket's path.
    const std::string& Path() const { return m_path; }

    void SetPortHandle(std::int32_t handle);
    void SetSilent(bool silent);

    std::vector<Frame> Frames() const;
    std::vector<std::uint8_t> Bytes() const;
    // The links connected now.
    int ConnectionCount() const;
    // Sends the bytes as a received frame of the port handle to every link, or as they are.
    void SendReceived(const std::vector<std::uint8_t>& bytes);
    void SendRaw(const std::vector<std::uint8_t>& bytes);

    static std::vector<std::uint8_t> MakeFrame(std::uint32_t code, std::uint32_t data,
                                               const std::vector<std::uint8_t>& bytes = {});

private:
    class Server;
    friend class Server;

    std::string m_folder;
    std::string m_path;
    std::string m_savedRuntime;
    bool m_hadRuntime = false;
    QThread m_thread;
    Server* m_server = nullptr;

    mutable std::mutex m_lock;
    std::int32_t m_portHandle;
    bool m_silent = false;
    std::vector<Frame> m_frames;
    std::vector<std::uint8_t> m_bytes;
    int m_connections = 0;
};
