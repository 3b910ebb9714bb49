#pragma once

#include "core/time_value.h"

class CRuler;

// Notification codes of the time ruler.
enum RulerNotifyCode : int
{
    RULER_NOTIFY_DRAG = 1,        // each move of a marker drag: the dragged time
    RULER_NOTIFY_POSITION = 2,    // the position after a change
    RULER_NOTIFY_BEGIN = 3,       // a jump or a marker drag begins: the position before it
    RULER_NOTIFY_SCROLLING = 4,   // each move of a scale drag: the range shown
    RULER_NOTIFY_RANGE = 5,       // the visible range changed
    RULER_NOTIFY_RANGE_BEGIN = 6, // the visible range is about to change
    RULER_NOTIFY_FOLLOW = 7,      // the range was scrolled to keep the position shown
};

// What the ruler tells its owner; valid only while the owner handles it.
class CRulerStruct
{
public:
    CRulerStruct(CRuler* ruler, int code, CTimeValue time, CTimeValue rangeStart = {},
                 CTimeValue rangeEnd = {})
        : m_ruler(ruler), m_code(code), m_time(time), m_rangeStart(rangeStart), m_rangeEnd(rangeEnd)
    {}

    CRuler* GetRuler() const { return m_ruler; }
    int GetCode() const { return m_code; }
    CTimeValue GetTime() const { return m_time; }
    CTimeValue GetRangeStart() const { return m_rangeStart; }
    CTimeValue GetRangeEnd() const { return m_rangeEnd; }

private:
    CRuler* m_ruler;
    int m_code;
    CTimeValue m_time;
    CTimeValue m_rangeStart;
    CTimeValue m_rangeEnd;
};
