// On a real X display the platform plugin talks to the desktop through the system's D-Bus library,
// which keeps what it allocated for its connection until the process ends; the leak checker would
// report that at exit and fail the tool. Only stacks through that library are passed over: a leak
// of our own is reported as ever.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
