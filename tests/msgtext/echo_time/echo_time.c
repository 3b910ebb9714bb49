/* A stand-in for libquendel.so whose text is the time it was asked for. */
#include <stdint.h>
#include <stdio.h>

int ConvertNmeaTxtToMsg(const char* hex, unsigned char* out, int size)
{
    (void)hex;
    (void)size;
    out[0] = 0;
    return 1;
}

int GetText(const unsigned char* message, int count, int64_t time, char* out, int outSize)
{
    (void)message;
    (void)count;
    snprintf(out, (size_t)outSize, "%lld", (long long)time);
    return 1;
}
