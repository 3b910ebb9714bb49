#pragma once

#include "modules/cpt/cpt_link_settings.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CLocalConnection;
class QObject;
struct MessageBoxRequest;

// The serial link to the port simulator, an outside program that owns the serial ports and listens
// on the current user's local socket "COM Simul" (UserSocketPath). The link asks it to open a
// numbered port, to send bytes through it and to close it; bytes that the simulator receives on the
// port come back and wait in the link's receive buffer until they are taken.
//
// Every message, both ways, is one frame: three 32-bit little-endian words (the request code, dwData
// and cbData) followed by cbData bytes.
//   1 open      to the simulator: dwData 0; cbData 8: the link's connection number (32 bits), the port
//               number (16 bits) and 2 zero bytes. The simulator answers with a frame of code 1 whose
//               dwData is the port handle, a signed number, 0 or -1 refusing, and cbData 0.
//   2 close     to the simulator: dwData the port handle, cbData 0; not answered.
//   3 send      to the simulator: dwData the port handle, cbData the byte count, then the bytes; not
//               answered.
//   4 received  from the simulator: dwData the port handle, cbData the byte count, then the bytes.
// Frames of other codes are passed over.
class CComPort
{
public:
    enum Error : int
    {
        kNoError = 0,
        kAlreadyOpen = 1,
        kReadEvent = 2,
        kWriteEvent = 3,
        kOpenPort = 4,
        kReinitialize = 5,
        kInputBuffer = 6,
        kThread = 7,
        kWindowClass = 8,
        kWindow = 9,
        kNoSimulator = 10
    };
    enum Request : std::uint32_t
    {
        kOpen = 1,
        kClose = 2,
        kSend = 3,
        kReceived = 4
    };
    static constexpr std::size_t kFrameHeaderSize = 12;
    static constexpr const char* kSocketName = "COM Simul";
    static constexpr const char* kDefaultClassName = "COM port Window";
    static constexpr std::size_t kClassNameLength = 15;
    static constexpr std::uint16_t kDefaultReceiveSize = 8192;
    static constexpr int kDefaultPollInterval = 500;
    // How long opening waits for the simulator, and closing for the close request to leave.
    static constexpr int kAnswerTimeoutMs = 2000;

    CComPort();
    virtual ~CComPort();
    CComPort(const CComPort&) = delete;
    CComPort& operator=(const CComPort&) = delete;

    // Asks the simulator to open the settings' port. The class name (cut to 15 characters; "COM port
    // Window" when null) captions the overflow warning. False with code 1 when the link is open, with
    // the code unchanged when the port number is below 1, with code 10 when no simulator of the
    // user's answers or it refuses the port; the link is then closed and holds no connection.
    bool Open(const CPT_LINK_SETTINGS& settings, const char* className = nullptr);
    // Asks the simulator to close the port and lets go of it; false when the link is not open.
    virtual bool Close();
    // Hands the bytes to the simulator for the port; false when the link is not open, the port handle
    // is 0, or the simulator can no longer be reached.
    bool Send(const std::uint8_t* bytes, std::size_t count);
    // The bytes received and not taken yet, which leave the receive buffer.
    std::vector<std::uint8_t> ReadReceived();
    // The code of the last failure, which is reset to 0; with a text, also the code's text.
    int TakeLastError(std::string* text = nullptr);
    static const char* ErrorText(int code);
    virtual void SetPollInterval(int milliseconds);

    bool IsOpen() const { return m_open; }
    const CPT_LINK_SETTINGS& GetSettings() const { return m_settings; }
    std::int32_t GetPortHandle() const { return m_portHandle; }
    const std::string& GetClassName() const { return m_className; }
    std::uint16_t GetReceiveSize() const { return m_receiveSize; }

protected:
    // What a polling link does with delivered bytes when it has no callback.
    virtual void OnData(const std::uint8_t* bytes, std::size_t count);
    // The warning of a message that does not fit the receive buffer.
    virtual MessageBoxRequest OverflowWarning() const;

    // Takes the waiting bytes into the buffer, which is emptied first; the polling links call it from
    // their own thread.
    void TakeReceived(std::vector<std::uint8_t>& into);
    void SetReceiveSize(std::uint16_t size) { m_receiveSize = size; }
    void SetLastError(int code) { m_lastError = code; }
    int GetPollInterval() const { return m_pollInterval; }
    // The object the link's timers and deferred calls belong to, on the thread that made the link.
    QObject* Context() const { return m_context.get(); }

private:
    bool WriteFrame(std::uint32_t code, std::uint32_t data, const std::uint8_t* bytes, std::size_t count);
    bool AwaitAnswer();
    // Takes in what arrived: the open answer, and the received bytes that fit the buffer.
    void OnReadable();
    void Append(const std::uint8_t* bytes, std::size_t count);
    void ShowOverflowWarnings();
    void Release();

    CPT_LINK_SETTINGS m_settings;
    std::int32_t m_portHandle = -1;
    bool m_open = false;
    std::atomic<int> m_pollInterval{kDefaultPollInterval};
    std::string m_className = kDefaultClassName;
    std::uint16_t m_receiveSize = kDefaultReceiveSize;
    int m_lastError = kNoError;
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<CLocalConnection> m_connection;
    // Bytes from the simulator not yet read as frames, and the payload bytes still to pass over.
    std::vector<std::uint8_t> m_input;
    std::size_t m_skipping = 0;
    bool m_answered = false;
    std::int32_t m_answer = 0;
    int m_pendingWarnings = 0;
    // Filled on the link's thread, taken from any.
    std::mutex m_receiveLock;
    std::vector<std::uint8_t> m_received;
};
