/*
 * Runs a separate X server with a window manager for tests and drives it much as a user would.
 * XSession starts Xvfb, reads the display number it picked, starts the window manager there and
 * waits until that has announced itself; its destructor ends both in reverse order. XConnection
 * asks the server about windows and properties and fakes mouse and key input; input is queued
 * until something flushes it, and a reply shows that the server has handled what the connection
 * sent before. WindowManagerStop holds the window manager still for a bounded time. Launch starts
 * the child processes, xrandr included.
 */
#include "support/ui/x_session.h"

#include "support/child_process.h"
#include "support/wait_until.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xtest.h>

extern char** environ;

namespace {

// NormalState in ICCCM's WM_STATE property; a withdrawn window has 0 there and an iconic one 3.
constexpr std::uint32_t kNormalState = 1;

// xcb allocates replies with malloc and leaves them to the caller, so they go back through free,
// not delete.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A null reply, from a failed request or a lost connection, gives an empty pointer, which callers
// test before use.
template <typename Reply> ReplyPtr<Reply> Owned(Reply* reply)
{
    return {reply, &std::free};
}

// Starts the program with the arguments, its output put away, with `variable` ("NAME=value") in its
// environment when given, and `keptFd` left open for it; -1 when it could not be started.
pid_t Launch(const std::vector<std::string>& arguments, const std::string& variable = {}, int keptFd = -1)
{
    // execve wants writable char pointers, so they point into this copy. All vectors are built
    // before the fork, since allocating in the child could hang on a lock that another thread
    // held.
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::string own = variable;
    // Keeps the "=": for "DISPLAY=:7" the name is "DISPLAY=", which does not match
    // "DISPLAY_OTHER=1". With no variable, find gives npos, npos + 1 wraps to 0 and the name is
    // empty.
    const std::string name = variable.substr(0, variable.find('=') + 1);
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry) {
        // Leaves out the inherited entry of the same name, or the child would have two and might
        // read the old one.
        if (name.empty() || std::strncmp(*entry, name.c_str(), name.size()) != 0) {
            envp.push_back(*entry);
        }
    }
    if (!own.empty()) {
        envp.push_back(own.data());
    }
    envp.push_back(nullptr);
    // Close-on-exec drops this descriptor in the child; the copies that dup2 makes on 0, 1 and 2
    // do not carry the flag and stay open.
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nowhere < 0) {
        return -1;
    }
    // A failed fork gives -1, which passes the child branch and is returned as it is.
    const pid_t child = fork();
    if (child == 0) {
        // Between fork and exec: only calls that are safe there. It ends with the test, whatever ends it,
        // and what it starts ends with it (a process group of its own).
        if (setpgid(0, 0) != 0 || prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || dup2(nowhere, 0) < 0 ||
            dup2(nowhere, 1) < 0 || dup2(nowhere, 2) < 0 || (keptFd >= 0 && fcntl(keptFd, F_SETFD, 0) != 0)) {
            _exit(126);
        }
        // execve does not search PATH, so the first argument has to be a full path. A program that
        // cannot be run shows as exit status 127; Launch has then already returned a valid pid.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(nowhere);
    return child;
}

// Asks the child and its group to terminate, gives it until kChildBound, and sets the pid to -1,
// so a second call does nothing.
void End(pid_t& child)
{
    if (child > 0) {
        // A stopped child would take the signal only once it goes on.
        kill(child, SIGCONT);
        // The negative pid addresses the whole group, which reaches a window manager running
        // beneath dbus-run-session.
        kill(-child, SIGTERM);
        // A child that has not got as far as setpgid has no group of its own yet, so the signal
        // also goes to it directly.
        kill(child, SIGTERM);
        EndChildBefore(child, std::chrono::steady_clock::now() + kChildBound);
        child = -1;
    }
}

// The command line that starts the window manager.
std::vector<std::string> WindowManagerCommand(XWindowManager manager)
{
    // findExecutable gives an empty string for a program that is not installed.
    const auto path = [](const char* program) {
        return QStandardPaths::findExecutable(program).toStdString();
    };
    // xfwm4 and KWin get a session bus of their own, so the pid Launch returns for them is that of
    // dbus-run-session, with the window manager below it.
    switch (manager) {
    case XWindowManager::kXfwm4:
        return {path("dbus-run-session"), "--", path("xfwm4"), "--compositor=off", "--sm-client-disable"};
    case XWindowManager::kMetacity:
        return {path("metacity"), "--no-composite", "--sm-disable"};
    case XWindowManager::kKWin:
        return {path("env"), "KWIN_COMPOSE=N", path("dbus-run-session"), "--", path("kwin_x11"), "--replace"};
    case XWindowManager::kOpenbox:
        break;
    }
    return {path("openbox"), "--sm-disable"};
}

// How long the program is given to take in a double click's clicks: generous, the machine may be loaded.
constexpr int kDoubleClickBoundMs = 15000;

// The mouse button releases that the window system hands this process's windows while it lives.
class ButtonReleases : public QObject
{
public:
    // A filter on the application sees events for its objects before they do, so an application
    // object has to exist by now.
    ButtonReleases() { qApp->installEventFilter(this); }
    ~ButtonReleases() override { qApp->removeEventFilter(this); }
    ButtonReleases(const ButtonReleases&) = delete;
    ButtonReleases& operator=(const ButtonReleases&) = delete;

    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous events come from the window system, not from the program itself. Qt hands a
        // release to the QWindow first and then on to a widget; counting at the QWindow alone
        // keeps one release from counting twice.
        if (event->type() == QEvent::MouseButtonRelease && event->spontaneous() &&
            qobject_cast<QWindow*>(watched)) {
            ++m_count;
        }
        // False lets the event go on to its receiver; the filter just counts.
        return false;
    }

private:
    int m_count = 0;
};

} // namespace

// An empty display name makes xcb use the DISPLAY variable.
XConnection::XConnection(const std::string& display)
    : m_connection(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr))
{
    // xcb_connect returns an object even when it fails, so the error has to be asked for; the
    // destructor disconnects in both cases.
    if (xcb_connection_has_error(m_connection) != 0) {
        return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_wmState = Atom("WM_STATE");
    m_wmCheck = Atom("_NET_SUPPORTING_WM_CHECK");
}

XConnection::~XConnection()
{
    xcb_disconnect(m_connection);
}

// The 0 has the server create the atom if it does not exist yet, so XCB_ATOM_NONE means that the
// request itself failed. Each call costs a round trip.
std::uint32_t XConnection::Atom(const char* name) const
{
    const auto reply = Owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// A missing property is answered with type none, so the type decides, not the length: a property
// that is present but empty counts as there.
bool XConnection::HasProperty(std::uint32_t window, std::uint32_t property) const
{
    const auto reply = Owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, XCB_ATOM_ANY, 0, 1), nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

// By EWMH a window manager puts this property on the root window to show that it is running, which
// makes it the sign to wait for at startup.
bool XConnection::HasWindowManager() const
{
    return IsOpen() && HasProperty(m_root, m_wmCheck);
}

// Viewable means that the window and its ancestors are mapped; WM_STATE is the window manager's
// own word. Both are needed, as a mapped window may not be managed yet.
bool XConnection::IsShown(std::uint32_t window) const
{
    if (!IsOpen()) {
        return false;
    }
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    const auto state = Owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_wmState, m_wmState, 0, 1), nullptr));
    // The length is checked before the value is read: a window without WM_STATE, or with one of
    // another type, gives a reply with no value bytes.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && state &&
           xcb_get_property_value_length(state.get()) >= 4 &&
           *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) == kNormalState;
}

// Either sign is enough: the window manager has put the window into a frame, so its parent is no
// longer the root, or it has set WM_STATE on a window left directly under the root.
bool XConnection::IsTakenIn(std::uint32_t window) const
{
    if (!IsOpen()) {
        return false;
    }
    const auto tree =
        Owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    return tree && (tree->parent != m_root || HasProperty(window, m_wmState));
}

// Sends a small request that has a reply. The server handles one connection's requests in order,
// so the answer also shows that earlier ones are done. Unlike the blocking reply calls, this gives
// up after boundMs, as when another client holds the server grabbed.
bool XConnection::Answers(int boundMs) const
{
    if (!IsOpen()) {
        return false;
    }
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(m_connection);
    // Without the flush the request could stay in xcb's buffer while the loop waits for its
    // answer.
    xcb_flush(m_connection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        void* reply = nullptr;
        if (xcb_poll_for_reply(m_connection, cookie.sequence, &reply, nullptr) != 0) {
            std::free(reply);
            return true;
        }
        pollfd watched{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // Rounding up keeps a rest of 0.4 ms as 1 ms; cut down to 0 it would end the wait early.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // A poll that times out returns 0 and goes round once more, so a reply that came at the
        // last moment is still found.
        if (left <= 0 || poll(&watched, 1, int(left)) < 0) {
            // Tells xcb to drop the reply should it come later, since nobody will collect it.
            xcb_discard_reply(m_connection, cookie.sequence);
            return false;
        }
    }
}

namespace {

// The kernel stops a process at its next return from the kernel, not when `kill` returns.
bool IsStopped(pid_t process)
{
    // The line reads like "4711 (name) T 1 ...". The name may itself contain ") ", so the last one
    // is searched for, and the state letter stands two characters after it. A process that is gone
    // gives an empty line and so false.
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(") ");
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'T';
}

} // namespace

// Stops the window manager and leaves a thread to continue it at Resume or at the deadline,
// whichever comes first. If a step fails the process is continued at once and no thread starts,
// which Resume sees from m_watch.
WindowManagerStop::WindowManagerStop(pid_t windowManager, const XConnection& x, int boundMs)
    : m_windowManager(windowManager)
{
    if (kill(windowManager, SIGSTOP) != 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!IsStopped(windowManager) && std::chrono::steady_clock::now() < deadline) {
    }
    // The second question is taken after what the window manager sent before it stopped.
    if (!IsStopped(windowManager) || !x.Answers(boundMs) || !x.Answers(boundMs)) {
        // A window manager stopped while it has the server grabbed would block this connection's
        // requests, so it is let go on.
        kill(windowManager, SIGCONT);
        return;
    }
    // The deadline dates from the stop, so time spent on the checks above comes off the time the
    // window manager stays stopped.
    m_watch = std::thread([this, deadline] {
        std::unique_lock lock(m_mutex);
        // The condition is checked before waiting, so a Resume that comes before the thread gets
        // here is not lost.
        m_resumed.wait_until(lock, deadline, [this] { return m_resuming; });
        kill(m_windowManager, SIGCONT);
    });
}

// Once this returns, SIGCONT has been sent, by this call or by the deadline before it. After the
// join the thread is no longer joinable, so further calls do nothing.
void WindowManagerStop::Resume()
{
    if (!m_watch.joinable()) {
        return;
    }
    {
        // The lock ends with this block, before the notify, so the woken thread can take the mutex
        // straight away.
        const std::lock_guard lock(m_mutex);
        m_resuming = true;
    }
    m_resumed.notify_one();
    m_watch.join();
}

// Translates the window's own origin into root coordinates, which gives the place of its contents,
// not that of a frame around it.
std::optional<QPoint> XConnection::PlaceOf(std::uint32_t window) const
{
    if (!IsOpen()) {
        return std::nullopt;
    }
    const auto reply = Owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    return reply ? std::optional<QPoint>(QPoint(reply->dst_x, reply->dst_y)) : std::nullopt;
}

// Sends the window a made-up ConfigureNotify with the given place and its real size, as a window
// manager does after moving a frame. The window itself does not move.
void XConnection::TellPlace(std::uint32_t window, QPoint place) const
{
    const auto geometry =
        Owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // No geometry means that the window is gone, so there is nobody to tell.
    if (!geometry) {
        return;
    }
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = window;
    notice.window = window;
    notice.x = std::int16_t(place.x());
    notice.y = std::int16_t(place.y());
    notice.width = geometry->width;
    notice.height = geometry->height;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&notice));
    xcb_flush(m_connection);
}

// The managed windows from bottom to top, as EWMH orders this list; up to 1024 are read.
std::vector<std::uint32_t> XConnection::Stacking() const
{
    if (!IsOpen()) {
        return {};
    }
    const auto reply = Owned(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, m_root, Atom("_NET_CLIENT_LIST_STACKING"),
                                                XCB_ATOM_WINDOW, 0, 1024),
                               nullptr));
    if (!reply) {
        return {};
    }
    const auto* windows = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and each window id takes four: 12 bytes are three windows. A missing
    // property has length 0 and gives an empty list.
    return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
}

// Reads up to 64 state atoms and asks the server for each one's name, a round trip apiece.
std::vector<std::string> XConnection::StatesOf(std::uint32_t window) const
{
    if (!IsOpen()) {
        return {};
    }
    const auto reply = Owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
        nullptr));
    if (!reply) {
        return {};
    }
    const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    std::vector<std::string> states;
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
        const auto name =
            Owned(xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atoms[i]), nullptr));
        if (name) {
            // The name in the reply has no closing zero, so its length has to be passed along.
            states.emplace_back(xcb_get_atom_name_name(name.get()),
                                xcb_get_atom_name_name_length(name.get()));
        }
    }
    return states;
}

// Returns 0 when no window is active, when the root lacks the property and when the connection is
// not open.
std::uint32_t XConnection::ActiveWindow() const
{
    if (!IsOpen()) {
        return 0;
    }
    const auto reply = Owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    return reply && xcb_get_property_value_length(reply.get()) >= 4
               ? *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()))
               : 0;
}

// Has to run in the process that owns the clicked window, because the interval and the count of
// releases belong to this process.
void XConnection::DoubleClick(QPoint at) const
{
    // The server stamps each press as it takes it in, and a loaded machine may hold the two apart longer
    // than a double click's interval: the program, this process, takes the two clicks as one double
    // click however far apart, until it has had both.
    QStyleHints& hints = *QGuiApplication::styleHints();
    const int interval = hints.mouseDoubleClickInterval();
    // Counting starts before the first click is sent, so neither release can be missed.
    const ButtonReleases releases;
    hints.setMouseDoubleClickInterval(kDoubleClickBoundMs);
    FakeInput(XCB_MOTION_NOTIFY, 0, at);
    for (int click = 0; click < 2; ++click) {
        FakeInput(XCB_BUTTON_PRESS, 1);
        FakeInput(XCB_BUTTON_RELEASE, 1);
    }
    // FakeInput just queues its requests; this sends them out and waits up to a second for the
    // server to take them.
    Answers(1000);
    WaitUntil([&releases] { return releases.Count() >= 2; }, kDoubleClickBoundMs);
    // Put back only after the wait, since the program compares the clicks with the interval when
    // it handles them.
    hints.setMouseDoubleClickInterval(interval);
}

void XConnection::Drag(QPoint from, QPoint to) const
{
    Hold(from, to);
    Release();
}

// Leaves the button down; Release has to follow, or later input counts as part of the drag.
void XConnection::Hold(QPoint from, QPoint to) const
{
    constexpr int kSteps = 8;
    FakeInput(XCB_MOTION_NOTIFY, 0, from);
    FakeInput(XCB_BUTTON_PRESS, 1);
    for (int step = 1; step <= kSteps; ++step) {
        // Moves in steps, so the program sees a path and not one jump: from x 0 to 80 it passes
        // 10, 20 and so on. Multiplying before dividing makes the last step land exactly on the
        // target.
        FakeInput(XCB_MOTION_NOTIFY, 0, from + (to - from) * step / kSteps);
    }
    Answers(1000);
}

void XConnection::Release() const
{
    FakeInput(XCB_BUTTON_RELEASE, 1);
    Answers(1000);
}

// Asks the window manager through EWMH and does not wait, so ActiveWindow may still give the old
// window when this returns.
void XConnection::Activate(std::uint32_t window) const
{
    if (!IsOpen()) {
        return;
    }
    // Source 2: the user asked for it, which a window manager does not refuse as it may an application.
    constexpr std::uint32_t kUserSource = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kUserSource;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The message names the window but goes to the root with these two masks, which is where a
    // window manager listens for it.
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

std::vector<std::uint32_t> XConnection::Children(std::uint32_t window) const
{
    const auto tree =
        Owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree) {
        return {};
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

// Gives 0 for the root and for a window that is gone; both end the climb in CloseBoxOf.
std::uint32_t XConnection::ParentOf(std::uint32_t window) const
{
    const auto tree =
        Owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    return tree ? tree->parent : 0;
}

// Takes the place from PlaceOf, because the geometry's own x and y are relative to the parent, and
// a framed window's parent is not the root.
std::optional<QRect> XConnection::ShownRect(std::uint32_t window) const
{
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    const auto geometry =
        Owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    const std::optional<QPoint> place = PlaceOf(window);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !geometry || !place) {
        return std::nullopt;
    }
    return QRect(*place, QSize(geometry->width, geometry->height));
}

// Finds the frame around the window, then the rightmost button in its title bar, and returns its
// centre. Gives nothing if the window is not shown, has no frame or no part of the frame fits.
std::optional<QPoint> XConnection::CloseBoxOf(std::uint32_t window) const
{
    const std::optional<QRect> client = IsOpen() ? ShownRect(window) : std::nullopt;
    if (!client) {
        return std::nullopt;
    }
    std::uint32_t frame = window;
    // Climbs to the last window below the root: for client 10 in wrapper 20 in frame 30 this ends
    // at 30.
    for (std::uint32_t parent = ParentOf(frame); parent != 0 && parent != m_root; parent = ParentOf(frame)) {
        frame = parent;
    }
    // The title bar's buttons are the shown squares of the frame above the window.
    std::optional<QRect> box;
    std::vector<std::uint32_t> parts = frame == window ? std::vector<std::uint32_t>() : Children(frame);
    while (!parts.empty()) {
        const std::uint32_t part = parts.back();
        parts.pop_back();
        // Passing over the client also passes over its children, so a square control inside it is
        // not taken for a button.
        if (part == window) {
            continue;
        }
        const std::vector<std::uint32_t> inner = Children(part);
        parts.insert(parts.end(), inner.begin(), inner.end());
        const std::optional<QRect> shown = ShownRect(part);
        // With the client's top at 24, a 16 by 16 button at y 4 has its bottom at 19 and fits.
        // Parts of one pixel are left out. Of buttons at x 740, 760 and 780 the one at 780 stays.
        if (shown && shown->width() == shown->height() && shown->width() > 1 &&
            shown->bottom() < client->top() && (!box || shown->x() > box->x())) {
            box = shown;
        }
    }
    return box ? std::optional<QPoint>(box->center()) : std::nullopt;
}

// Queues one XTEST event without flushing. The detail is a button or a keycode; for motion, 0
// makes the place absolute on the root. Place counts for motion alone, so buttons act where the
// pointer is.
void XConnection::FakeInput(std::uint8_t type, std::uint8_t detail, QPoint place) const
{
    const bool motion = type == XCB_MOTION_NOTIFY;
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, motion ? m_root : XCB_NONE,
                        std::int16_t(place.x()), std::int16_t(place.y()), 0);
}

// Sends the click without waiting for the server or the program to handle it.
void XConnection::Click(QPoint place) const
{
    if (!IsOpen()) {
        return;
    }
    FakeInput(XCB_MOTION_NOTIFY, 0, place);
    FakeInput(XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1);
    FakeInput(XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1);
    xcb_flush(m_connection);
}

// Looks up a key that carries the keysym and presses it with no modifier held, so it suits symbols
// a key gives on its own. A symbol missing from the layout types nothing.
void XConnection::Type(std::uint32_t keysym) const
{
    if (!IsOpen()) {
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const auto mapping = Owned(xcb_get_keyboard_mapping_reply(
        m_connection,
        xcb_get_keyboard_mapping(m_connection, setup->min_keycode,
                                 std::uint8_t(setup->max_keycode - setup->min_keycode + 1)),
        nullptr));
    // A zero here would be the divisor below.
    if (!mapping || mapping->keysyms_per_keycode == 0) {
        return;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    const auto found = std::find(keysyms, keysyms + count, keysym);
    if (found == keysyms + count) {
        return;
    }
    // The table holds a fixed number of symbols for each key in turn: with a lowest keycode of 8
    // and 7 symbols a key, index 15 gives 8 + 15 / 7 = 10.
    const auto key = std::uint8_t(setup->min_keycode + (found - keysyms) / mapping->keysyms_per_keycode);
    FakeInput(XCB_KEY_PRESS, key);
    FakeInput(XCB_KEY_RELEASE, key);
    xcb_flush(m_connection);
}

// Replaces the whole resource string on the root window, so resources set earlier are gone unless
// they are repeated.
void XConnection::SetResources(const std::string& resources) const
{
    if (IsOpen()) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, XCB_ATOM_RESOURCE_MANAGER,
                            XCB_ATOM_STRING, 8, std::uint32_t(resources.size()), resources.data());
        // A round trip: the server holds them before the call returns.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
}

// Puts a dock window along the screen's bottom edge and has the window manager keep that strip
// free. It belongs to this connection: the server destroys it when the connection closes.
void XConnection::AddPanel(const QRect& screen, int height) const
{
    if (!IsOpen()) {
        return;
    }
    const xcb_window_t panel = xcb_generate_id(m_connection);
    // QRect's bottom is the last row inside, hence the + 1: on a screen 600 high a panel of 30
    // starts at 599 + 1 - 30 = 570.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, panel, m_root, std::int16_t(screen.left()),
                      std::int16_t(screen.bottom() + 1 - height), std::uint16_t(screen.width()),
                      std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    const std::uint32_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, Atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // Left, right, top and bottom, then each side's extent along its edge.
    const std::uint32_t strut[12] = {0,
                                     0,
                                     0,
                                     std::uint32_t(height),
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     std::uint32_t(screen.left()),
                                     std::uint32_t(screen.right())};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, Atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    // The older form, for window managers that do not read the partial one; it takes just the
    // first four numbers.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL,
                        32, 4, strut);
    // Mapped after the properties are set, since the window manager reads them when it takes the
    // window in.
    xcb_map_window(m_connection, panel);
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

std::string XSession::MissingPrograms(XWindowManager manager)
{
    std::string missing;
    std::vector<std::string> programs{"Xvfb"};
    for (const std::string& part : WindowManagerCommand(manager)) {
        // Options, the "--" separator and settings such as KWIN_COMPOSE=N are not programs.
        if (!part.starts_with("-") && part.find('=') == std::string::npos) {
            programs.push_back(part.substr(part.rfind('/') + 1));
        }
    }
    for (const std::string& program : programs) {
        if (QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty()) {
            missing += (missing.empty() ? "" : ", ") + std::string(program);
        }
    }
    return missing;
}

XSession::XSession(QSize screen, XWindowManager manager)
{
    int displayPipe[2];
    // Both ends close on exec; Launch lifts that for the write end in the server's process alone.
    if (pipe2(displayPipe, O_CLOEXEC) != 0) {
        return;
    }
    // The server picks a free display and writes its number once it takes connections.
    m_server = Launch({QStandardPaths::findExecutable("Xvfb").toStdString(), "-displayfd",
                       std::to_string(displayPipe[1]), "-screen", "0",
                       std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24",
                       "-nolisten", "tcp"},
                      {}, displayPipe[1]);
    // With this copy closed, the server holds the write end, and the pipe reports its end if the
    // server dies early.
    close(displayPipe[1]);
    std::string number;
    const bool read =
        ReadBefore(displayPipe[0], number, std::chrono::steady_clock::now() + kChildBound,
                   [](const std::string& text) { return text.find('\n') != std::string::npos; });
    close(displayPipe[0]);
    // Without its line end the number could be cut short, as 1 from 12.
    if (m_server < 0 || !read || number.find('\n') == std::string::npos) {
        return;
    }
    m_display = ":" + number.substr(0, number.find('\n'));
    m_windowManager = Launch(WindowManagerCommand(manager), "DISPLAY=" + m_display);
    const XConnection connection(m_display);
    // A started process does not manage windows yet, so this waits until it has announced itself
    // on the root.
    m_running = m_windowManager > 0 && WaitUntil([&connection] { return connection.HasWindowManager(); });
}

std::string XSession::MonitorName(size_t index)
{
    return "znr" + std::to_string(index);
}

// 1920 by 1080 at the origin gives "1920/508x1080/285+0+0"; 254 / 960 is 25.4 / 96 in whole
// numbers, rounded down.
std::string XSession::MonitorGeometry(const QRect& rect)
{
    // Millimetres as at 96 dots an inch.
    return std::to_string(rect.width()) + "/" + std::to_string(rect.width() * 254 / 960) + "x" +
           std::to_string(rect.height()) + "/" + std::to_string(rect.height() * 254 / 960) + "+" +
           std::to_string(rect.x()) + "+" + std::to_string(rect.y());
}

// Removes the monitors of the previous call, then defines the new ones. It goes on after a failure
// and returns true if every xrandr run succeeded.
bool XSession::SetMonitors(const std::vector<QRect>& monitors)
{
    bool done = true;
    for (size_t i = 0; i < m_monitors; ++i) {
        // The call stands left of the && so that it runs even when an earlier one failed.
        done = RunXrandr({"--delmonitor", MonitorName(i)}, m_display) && done;
    }
    m_monitors = monitors.size();
    // The screen's one output shows the primary monitor, which takes it from the others: it comes last.
    for (size_t i = monitors.size(); i-- > 0;) {
        done = RunXrandr(
                   {"--setmonitor", MonitorName(i), MonitorGeometry(monitors[i]), i == 0 ? "screen" : "none"},
                   m_display) &&
               done;
    }
    return RunXrandr({"--output", "screen", "--primary"}, m_display) && done;
}

// Runs xrandr to its end and returns true for a normal exit with status 0; a failed start, a
// signal or another status gives false.
bool RunXrandr(std::vector<std::string> arguments, const std::string& display)
{
    arguments.insert(arguments.begin(), QStandardPaths::findExecutable("xrandr").toStdString());
    const char* own = std::getenv("DISPLAY");
    // An empty display name means this process's own DISPLAY, if it has one.
    const pid_t child = Launch(arguments, "DISPLAY=" + (display.empty() && own ? std::string(own) : display));
    const std::optional<int> status =
        child > 0 ? EndChildBefore(child, std::chrono::steady_clock::now() + kChildBound) : std::nullopt;
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// The window manager goes first, as it is a client of the server; a pid that is not positive is
// passed over in End.
XSession::~XSession()
{
    End(m_windowManager);
    End(m_server);
}
