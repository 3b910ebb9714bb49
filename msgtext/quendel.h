#pragma once

/* Quendel: texts for the coded messages of a fire and gas alarm central, in Danish, English or
   Swedish. Texts are Windows-1252 bytes. Every buffer belongs to the caller. */

#include <stdint.h>

#if defined(QUENDEL_BUILD)
#define QUENDEL_API __attribute__((visibility("default")))
#else
#define QUENDEL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Builds the text of a message: 1, or -1 to -5 when it could not (the out text is then empty). */
QUENDEL_API int GetText(const unsigned char* message, int count, int64_t time, char* out, int outSize);
/* Hex text to message bytes: the byte count, 0 for an empty text, -1 for an odd length or more
   bytes than the low 8 bits of maxCount allow. */
QUENDEL_API int ConvertNmeaTxtToMsg(const char* hex, unsigned char* out, int maxCount);
/* "<value> <unit> <gas>" of a gas detector (out holds at least 40 bytes): 1, 0 below 4 mA, 255 for an
   unknown detector type. */
QUENDEL_API int MeasurementText(int type, unsigned short raw, char* out);
QUENDEL_API int DefaultAlarmLevels(int type, short* level1, short* level2);
QUENDEL_API int IsStatusOpposite(int status, int other);
QUENDEL_API int CompareSecUnitType(int a, int b);
QUENDEL_API int GetOppositeOrder(int status, unsigned char* out);
QUENDEL_API int GetOrderIndex(const unsigned char* message, int count);
QUENDEL_API int GetSecUnitData(const unsigned char* message, int count, char* out, int outSize);

#ifdef __cplusplus
}
#endif
