#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalSocket;

// A connection to a local socket of the current user's program, used on the thread that made it.
// Requests that need an answer wait with a bound; bytes that arrive while the thread's event loop
// runs are announced to a handler.
class CLocalConnection
{
public:
    CLocalConnection();
    ~CLocalConnection();
    CLocalConnection(const CLocalConnection&) = delete;
    CLocalConnection& operator=(const CLocalConnection&) = delete;

    // Connects within the time to the socket at the path. False, connected to nothing, when nobody
    // listens there, when the socket is not the current user's, or when the program behind it runs
    // as someone else.
    bool Connect(const std::string& path, int timeoutMs);
    bool IsConnected() const;
    // Queues the bytes and writes what can be written at once; false when not connected.
    bool Write(const std::uint8_t* bytes, std::size_t count);
    // Waits at most that long for bytes to arrive; true when some are waiting.
    bool WaitForReadable(int timeoutMs);
    // Every byte that has arrived and not been read.
    std::vector<std::uint8_t> ReadAll();
    // Called when bytes arrive, also while WaitForReadable waits. It must not close the connection.
    void SetReadHandler(std::function<void()> handler);
    // Writes what is queued, waiting at most that long, and disconnects.
    void Close(int timeoutMs);

private:
    std::unique_ptr<QLocalSocket> m_socket;
    std::function<void()> m_handler;
};
