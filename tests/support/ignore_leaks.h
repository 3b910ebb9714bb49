#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZNR_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZNR_LEAK_CHECKS 1
#endif
#endif

#ifdef ZNR_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

// What is allocated while it lives is not reported as leaked: for a leak of a library's own that a
// test provokes on purpose, never for one of ours. Without the leak checker it does nothing.
class IgnoreLeaks
{
public:
#ifdef ZNR_LEAK_CHECKS
    IgnoreLeaks()
    {
        __lsan_disable();
    }
    ~IgnoreLeaks()
    {
        __lsan_enable();
    }
#else
    IgnoreLeaks() = default;
#endif
    IgnoreLeaks(const IgnoreLeaks&) = delete;
    IgnoreLeaks& operator=(const IgnoreLeaks&) = delete;
};
