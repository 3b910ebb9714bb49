/* A library that reports a version through DllGetVersion, as the test sets it. */
#include <stdint.h>

struct VersionRecord
{
    uint32_t size;
    uint32_t major;
    uint32_t minor;
    uint32_t build;
    uint32_t platform;
};

static int32_t g_result = 0;
static struct VersionRecord g_version = {20, 0, 0, 0, 0};

void SetTestVersion(int32_t result, uint32_t major, uint32_t minor, uint32_t build, uint32_t platform)
{
    g_result = result;
    g_version.major = major;
    g_version.minor = minor;
    g_version.build = build;
    g_version.platform = platform;
}

int32_t DllGetVersion(struct VersionRecord* record)
{
    if (record->size != 20) {
        return -1;
    }
    *record = g_version;
    return g_result;
}
