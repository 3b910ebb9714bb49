/* Stands in for a damaged libquendel.so: the conversion is there, GetText is not. */
__attribute__((visibility("default"))) int ConvertNmeaTxtToMsg(const char* hex, unsigned char* out,
                                                               int maxCount)
{
    (void)hex;
    (void)out;
    (void)maxCount;
    return 0;
}
