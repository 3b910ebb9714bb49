// On a real X display the platform plugin talks to the desktop through the system's D-Bus library,
// which keeps what it allocated for its connection until the process ends, as the Wayland plugin keeps
// the proxies of the Wayland client library; the leak checker would report that at exit and fail the
// tool. Only stacks through those libraries are passed over: a leak of our own is reported as ever.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libwayland-client.so\n";
}
