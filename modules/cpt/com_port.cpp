/*
 * Speaks the framed request protocol to the port simulator over a local socket. Open connects,
 * sends the open request and waits for its answer; afterwards the connection's read handler drives
 * OnReadable, which cuts the byte stream into frames and lets Append store their payload for
 * TakeReceived. The receive buffer is guarded by m_receiveLock because it can be emptied from
 * another thread, while the frame parser's state has no lock and belongs to the link's own thread.
 * Messages too big for the buffer are dropped whole and counted, and the warnings are shown later.
 */
#include "modules/cpt/com_port.h"

#include "platform/local_connection.h"
#include "platform/message_box.h"
#include "platform/user_socket.h"

#include <QDeadlineTimer>
#include <QObject>
#include <algorithm>
#include <limits>

namespace {

constexpr const char* kErrorTexts[] = {"COM port - No errors",
                                       "COM port already open",
                                       "Can't create read event for COM port",
                                       "Can't create write event for COM port",
                                       "Can't open COM port",
                                       "Can't reinitializes COM port settings",
                                       "Can't create input buffer for COM port",
                                       "Can't create thread for COM port reading",
                                       "Can't register window class for COM port",
                                       "Can't create window for COM port",
                                       "Can't find the COM port's simulating programm"};

// Numbers the links of the process, as the receiver window's handle told the simulator who asks.
std::atomic<std::uint32_t> g_nextConnection{1};

// Writes the lowest byte first: the port number 5 in 2 bytes becomes 05 00, and a length of 300 in
// 4 bytes becomes 2C 01 00 00.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(std::uint8_t(word >> (8 * i)));
    }
}

std::uint32_t GetWord(const std::uint8_t* in)
{
    return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 |
           std::uint32_t(in[3]) << 24;
}

} // namespace

// Calls queued on this object are discarded by Qt when it is destroyed, so a pending warning does
// not reach a destroyed link.
CComPort::CComPort() : m_context(std::make_unique<QObject>()) {}

CComPort::~CComPort()
{
    CComPort::Close();
}

bool CComPort::Open(const CPT_LINK_SETTINGS& settings, const char* className)
{
    if (m_open) {
        m_lastError = kAlreadyOpen;
        return false;
    }
    m_className = std::string(className ? className : kDefaultClassName).substr(0, kClassNameLength);
    m_settings = settings;
    if (settings.portNumber < 1) {
        return false;
    }
    {
        // The buffer is made ready before connecting, because received frames can arrive in the
        // same read as the open answer.
        const std::lock_guard lock(m_receiveLock);
        m_received.clear();
        m_received.reserve(m_receiveSize);
    }
    m_connection = std::make_unique<CLocalConnection>();
    m_connection->SetReadHandler([this] { OnReadable(); });
    // m_answer is looked at only once AwaitAnswer has seen a new answer, so one left from an
    // earlier opening cannot count.
    if (m_connection->Connect(UserSocketPath(kSocketName), kAnswerTimeoutMs) && AwaitAnswer() &&
        m_answer != 0 && m_answer != -1) {
        m_portHandle = m_answer;
        m_open = true;
        return true;
    }
    Release();
    m_lastError = kNoSimulator;
    return false;
}

bool CComPort::AwaitAnswer()
{
    std::vector<std::uint8_t> request;
    PutWord(request, g_nextConnection++);
    PutWord(request, std::uint16_t(m_settings.portNumber), 2);
    PutWord(request, 0, 2);
    m_answered = false;
    if (!WriteFrame(kOpen, 0, request.data(), request.size())) {
        return false;
    }
    // One deadline covers the whole wait, so an answer arriving in pieces does not get 2000 ms for
    // each piece.
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!m_answered && m_connection->WaitForReadable(int(deadline.remainingTime()))) {
        OnReadable();
    }
    return m_answered;
}

bool CComPort::Close()
{
    if (!m_open) {
        return false;
    }
    WriteFrame(kClose, std::uint32_t(m_portHandle), nullptr, 0);
    m_connection->Close(kAnswerTimeoutMs);
    Release();
    m_open = false;
    return true;
}

void CComPort::Release()
{
    m_connection.reset();
    m_input.clear();
    m_skipping = 0;
    const std::lock_guard lock(m_receiveLock);
    m_received.clear();
    m_received.shrink_to_fit();
}

bool CComPort::Send(const std::uint8_t* bytes, std::size_t count)
{
    if (!m_open || m_portHandle == 0 || count > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    return WriteFrame(kSend, std::uint32_t(m_portHandle), bytes, count);
}

bool CComPort::WriteFrame(std::uint32_t code, std::uint32_t data, const std::uint8_t* bytes,
                          std::size_t count)
{
    std::vector<std::uint8_t> frame;
    frame.reserve(kFrameHeaderSize + count);
    PutWord(frame, code);
    PutWord(frame, data);
    PutWord(frame, std::uint32_t(count));
    if (count > 0) {
        frame.insert(frame.end(), bytes, bytes + count);
    }
    return m_connection && m_connection->Write(frame.data(), frame.size());
}

std::vector<std::uint8_t> CComPort::ReadReceived()
{
    std::vector<std::uint8_t> bytes;
    TakeReceived(bytes);
    return bytes;
}

void CComPort::TakeReceived(std::vector<std::uint8_t>& into)
{
    into.clear();
    const std::lock_guard lock(m_receiveLock);
    // Copying instead of swapping leaves both vectors their reserved capacity, so the next round
    // need not allocate for up to that many bytes.
    into.insert(into.end(), m_received.begin(), m_received.end());
    m_received.clear();
}

int CComPort::TakeLastError(std::string* text)
{
    const int code = m_lastError;
    m_lastError = kNoError;
    if (text) {
        *text = ErrorText(code);
    }
    return code;
}

const char* CComPort::ErrorText(int code)
{
    return code >= 0 && code < int(std::size(kErrorTexts)) ? kErrorTexts[code] : "Undefined COM port Error";
}

void CComPort::SetPollInterval(int milliseconds)
{
    m_pollInterval = milliseconds;
}

void CComPort::OnData(const std::uint8_t*, std::size_t) {}

MessageBoxRequest CComPort::OverflowWarning() const
{
    return {"Message buffer overflow (WM_COPYDATA)", m_className, MessageIcon::Warning, MessageButtons::Ok};
}

void CComPort::OnReadable()
{
    if (!m_connection) {
        return;
    }
    const std::vector<std::uint8_t> arrived = m_connection->ReadAll();
    m_input.insert(m_input.end(), arrived.begin(), arrived.end());
    std::size_t at = 0;
    const int warnings = m_pendingWarnings;
    for (;;) {
        // An oversized payload can span several reads. With 9000 bytes to pass over and 4000 at
        // hand, m_skipping falls to 5000 and the loop waits for the next arrival.
        if (m_skipping > 0) {
            const std::size_t passed = std::min(m_skipping, m_input.size() - at);
            at += passed;
            m_skipping -= passed;
            if (m_skipping > 0) {
                break;
            }
        }
        if (m_input.size() - at < kFrameHeaderSize) {
            break;
        }
        const std::uint8_t* header = m_input.data() + at;
        const std::uint32_t code = GetWord(header);
        const std::uint32_t data = GetWord(header + 4);
        const std::size_t size = GetWord(header + 8);
        const bool taken = (code == kOpen && size == 0) || (code == kReceived && size <= m_receiveSize);
        if (!taken) {
            // Nothing that big ever fits: it is passed over as it comes, never held.
            m_pendingWarnings += code == kReceived ? 1 : 0;
            m_skipping = size;
            at += kFrameHeaderSize;
            continue;
        }
        // The payload is not complete yet, so the position stays on the header and the whole frame
        // is read again with the next arrival.
        if (m_input.size() - at - kFrameHeaderSize < size) {
            break;
        }
        if (code == kOpen) {
            m_answer = std::int32_t(data);
            m_answered = true;
        } else {
            Append(header + kFrameHeaderSize, size);
        }
        at += kFrameHeaderSize + size;
    }
    m_input.erase(m_input.begin(), m_input.begin() + std::ptrdiff_t(at));
    // A count already above 0 at entry means a call is queued or still showing boxes, and it will
    // work off the new ones too. Three overflows in one read thus give one call and three boxes.
    if (m_pendingWarnings > warnings && warnings == 0) {
        // Shown once the handler has returned, so a box's own event loop never runs it again inside.
        QMetaObject::invokeMethod(
            m_context.get(), [this] { ShowOverflowWarnings(); }, Qt::QueuedConnection);
    }
}

void CComPort::Append(const std::uint8_t* bytes, std::size_t count)
{
    const std::lock_guard lock(m_receiveLock);
    // A message is kept whole or not at all: with 8000 bytes waiting in a buffer of 8192, one of
    // 200 would make 8200 and is dropped, while one of 192 still fits.
    if (m_received.size() + count > m_receiveSize) {
        ++m_pendingWarnings;
        return;
    }
    m_received.insert(m_received.end(), bytes, bytes + count);
}

void CComPort::ShowOverflowWarnings()
{
    while (m_pendingWarnings > 0) {
        // Counted down before the box opens, since frames handled during its event loop can raise
        // the count.
        --m_pendingWarnings;
        ShowMessageBox(OverflowWarning());
    }
}
