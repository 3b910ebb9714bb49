#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

struct xcb_connection_t;

// A connection of the test's own to an X server, to ask it what became of the program's windows.
class XConnection
{
public:
    // The display named, or DISPLAY's.
    explicit XConnection(const std::string& display = {});
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool IsOpen() const { return m_root != 0; }
    // A window manager runs and says so on the root window.
    bool HasWindowManager() const;
    // Mapped and viewable, and in the window manager's normal state.
    bool IsShown(std::uint32_t window) const;
    // In a frame of the window manager's, or in one of its states: taken in, or being taken in.
    bool IsTakenIn(std::uint32_t window) const;
    // The server answers within the bound: no client holds it grabbed.
    bool Answers(int boundMs) const;
    // Where the window's top left corner lies on the screen; nothing when there is no such window.
    std::optional<QPoint> PlaceOf(std::uint32_t window) const;
    // Tells the window, as a window manager does, that it lies at `place` on the screen, at its size.
    void TellPlace(std::uint32_t window, QPoint place) const;
    // The window manager's states of the window (_NET_WM_STATE), e.g. "_NET_WM_STATE_MAXIMIZED_VERT".
    std::vector<std::string> StatesOf(std::uint32_t window) const;
    // The windows the window manager keeps, from the bottom of its stack up.
    std::vector<std::uint32_t> Stacking() const;
    // The window the window manager says is active; 0 when none.
    std::uint32_t ActiveWindow() const;
    // Asks the window manager to activate the window and bring it up, as a click on it does.
    void Activate(std::uint32_t window) const;
    // The middle of the close box in the frame the window manager put around the window: the last of
    // the buttons at the right of its title bar, where openbox puts it; nothing when there is none.
    std::optional<QPoint> CloseBoxOf(std::uint32_t window) const;
    // The user clicks the left button at `place` on the screen, the pointer moved there first.
    void Click(QPoint place) const;
    // The user presses and lets go the key that types `keysym` (e.g. XK_Escape).
    void Type(std::uint32_t keysym) const;
    // The server's resources, as xrdb leaves them for the programs that start after: "Xft.dpi:\t192\n".
    void SetResources(const std::string& resources) const;
    // A panel `height` high along the bottom of `screen`, as a desktop's dock: the window manager takes
    // it off the work area. It stays while the connection lives.
    void AddPanel(const QRect& screen, int height) const;

    // The user's hand on the mouse, through the server's input: a double click of the left button at
    // `at`, and a drag with it held from `from` to `to`. The double click is for windows of this
    // process, which has taken in both its clicks when it returns, as one however loaded the machine.
    void DoubleClick(QPoint at) const;
    void Drag(QPoint from, QPoint to) const;
    // A drag's first part, the left button held at `to`; Release lets it go there.
    void Hold(QPoint from, QPoint to) const;
    void Release() const;

private:
    std::uint32_t Atom(const char* name) const;
    bool HasProperty(std::uint32_t window, std::uint32_t property) const;
    std::vector<std::uint32_t> Children(std::uint32_t window) const;
    // 0 when the window has none.
    std::uint32_t ParentOf(std::uint32_t window) const;
    // The window's shown place on the screen; nothing when it is not viewable.
    std::optional<QRect> ShownRect(std::uint32_t window) const;
    // Input as the user's (XTest): `place` for pointer motion only.
    void FakeInput(std::uint8_t type, std::uint8_t detail, QPoint place = {}) const;

    xcb_connection_t* m_connection;
    std::uint32_t m_root = 0;
    std::uint32_t m_wmState = 0;
    std::uint32_t m_wmCheck = 0;
};

// The window managers a session can run: openbox, xfwm4 and KWin (each in a session bus of its own, as
// their desktops run them) and metacity, each without a compositor.
// The window manager stopped, as a loaded machine may hold it, until `Resume`, the end of this object
// or the bound, whichever comes first: should the program wait on it after all, it still goes on.
class WindowManagerStop
{
public:
    WindowManagerStop(pid_t windowManager, const XConnection& x, int boundMs);
    ~WindowManagerStop() { Resume(); }
    WindowManagerStop(const WindowManagerStop&) = delete;
    WindowManagerStop& operator=(const WindowManagerStop&) = delete;

    // Stopped, and the server still answers: a window manager stopped holding the server would stop
    // every client, so it is not held then.
    bool Holds() const { return m_watch.joinable(); }
    void Resume();

private:
    const pid_t m_windowManager;
    std::mutex m_mutex;
    std::condition_variable m_resumed;
    bool m_resuming = false;
    std::thread m_watch;
};

enum class XWindowManager
{
    kOpenbox,
    kXfwm4,
    kMetacity,
    kKWin,
};

// An X server of the test's own (Xvfb, on a free display) with a window manager on it, both child
// processes of the test: they end within bounds, and are reaped, when the session ends.
class XSession
{
public:
    // The programs the session needs that are not installed, e.g. "Xvfb, openbox"; empty when none.
    static std::string MissingPrograms(XWindowManager manager = XWindowManager::kOpenbox);

    explicit XSession(QSize screen, XWindowManager manager = XWindowManager::kOpenbox);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The server answers and the window manager runs on it.
    bool IsRunning() const { return m_running; }
    // ":N", for DISPLAY.
    const std::string& Display() const { return m_display; }
    pid_t WindowManager() const { return m_windowManager; }
    // The screen shown by the monitors given (xrandr), in place of those set before, the first of them
    // the primary one; false when xrandr failed.
    bool SetMonitors(const std::vector<QRect>& monitors);

    // The name SetMonitors gives the monitor of that index.
    static std::string MonitorName(size_t index);
    // xrandr's form of a monitor at `rect`: size, millimetres and place.
    static std::string MonitorGeometry(const QRect& rect);

private:
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_display;
    bool m_running = false;
    size_t m_monitors = 0;
};

// xrandr run with the arguments given on the display given (DISPLAY's when empty); false when it failed.
bool RunXrandr(std::vector<std::string> arguments, const std::string& display = {});
