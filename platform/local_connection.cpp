/*
 * Wraps a QLocalSocket that is kept only when the other end belongs to the current user. Connect
 * checks the socket file, then the connected peer, and only then stores the socket and ties its
 * readyRead signal to the handler. Writing, waiting and reading work on the stored socket, and
 * Close takes it out of the member before winding it down.
 */
#include "platform/local_connection.h"

#include "platform/path_text.h"
#include "platform/user_socket.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <unistd.h>

CLocalConnection::CLocalConnection() = default;

CLocalConnection::~CLocalConnection()
{
    Close(0);
}

bool CLocalConnection::Connect(const std::string& path, int timeoutMs)
{
    // An earlier connection goes first, so a failed attempt leaves nothing connected.
    Close(0);
    if (path.empty() || !IsSocketOfUser(path, getuid())) {
        return false;
    }
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(PathText(path));
    // The file may have changed hands since it was looked at: the peer's own credentials decide.
    if (!socket->waitForConnected(timeoutMs) || !IsPeerOfUser(int(socket->socketDescriptor()), getuid())) {
        socket->abort();
        return false;
    }
    m_socket = std::move(socket);
    // The handler is looked up at each signal, so it may be set before or after connecting and
    // outlasts a reconnect.
    QObject::connect(m_socket.get(), &QLocalSocket::readyRead, m_socket.get(), [this] {
        if (m_handler) {
            m_handler();
        }
    });
    return true;
}

bool CLocalConnection::IsConnected() const
{
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

bool CLocalConnection::Write(const std::uint8_t* bytes, std::size_t count)
{
    if (!IsConnected()) {
        return false;
    }
    if (count > 0 && m_socket->write(reinterpret_cast<const char*>(bytes), qint64(count)) != qint64(count)) {
        return false;
    }
    m_socket->flush();
    return true;
}

bool CLocalConnection::WaitForReadable(int timeoutMs)
{
    if (!m_socket) {
        return false;
    }
    // Bytes that came before the peer hung up can still be read, so the buffer is asked before the
    // connection state, and once more after a wait that failed.
    return m_socket->bytesAvailable() > 0 || (IsConnected() && m_socket->waitForReadyRead(timeoutMs)) ||
           m_socket->bytesAvailable() > 0;
}

std::vector<std::uint8_t> CLocalConnection::ReadAll()
{
    if (!m_socket) {
        return {};
    }
    const QByteArray bytes = m_socket->readAll();
    return {bytes.begin(), bytes.end()};
}

void CLocalConnection::SetReadHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void CLocalConnection::Close(int timeoutMs)
{
    if (!m_socket) {
        return;
    }
    const std::unique_ptr<QLocalSocket> socket = std::move(m_socket);
    // QObject's disconnect cuts the signals, not the connection: the handler is not called while
    // the last bytes go out.
    socket->disconnect();
    const QDeadlineTimer deadline(timeoutMs);
    // All waits share one deadline: of 1000 ms, a first wait of 300 leaves 700. A failed wait ends
    // the loop, and abort drops what is left.
    while (socket->state() == QLocalSocket::ConnectedState && socket->bytesToWrite() > 0 &&
           socket->waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    socket->abort();
}
