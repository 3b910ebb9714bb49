#pragma once

#include "modules/nmea/nmea_tokenizer.h"

#include <cstdint>

// Walks the fields of one sentence for the parsers, one field per step. Once the sentence has ended every
// further step does nothing, so a parser lists its fields in order and asks for the result at the end.
// A step converts its field only when the field has the length the sentence kind asks for, and sets the
// field's bit only when the whole field converted.
class CNmeaFieldReader
{
public:
    enum Start
    {
        kPassAddress,
        kReadAddress
    };

    explicit CNmeaFieldReader(char* sentence, Start start = kPassAddress) : m_cursor(sentence)
    {
        if (start == kPassAddress) {
            Next(false);
        }
    }

    // Takes the next field; false once the sentence has ended. Counted fields make up the result.
    bool Next(bool counted = true)
    {
        if (m_cursor == nullptr) {
            return false;
        }
        m_length = NmeaTakeField(m_cursor, m_field);
        if (m_length < 0) {
            return false;
        }
        m_count += counted ? 1 : 0;
        return true;
    }

    // Ends the sentence here: fields after this one are not read.
    void Stop() { m_cursor = nullptr; }

    int Length() const { return m_length; }
    bool Empty() const { return m_length == 0; }
    const char* Field() const { return m_field; }
    int Count() const { return m_count; }
    int Result() const { return m_count > 0 ? m_count : kNmeaNoField; }

    // Passes over a field the record does not keep, such as a unit letter.
    void Pass() { Next(false); }

    template <class W> void Real(double& value, W& valid, std::uint32_t bit)
    {
        Mark(valid, bit, Next() && m_length > 0 && Convert(NmeaParseReal, value));
    }

    template <class W> void Time(NMEA_UTC& value, W& valid, std::uint32_t bit)
    {
        Mark(valid, bit, Next() && m_length > 0 && Convert(NmeaParseUtc, value));
    }

    template <class W> void Latitude(NMEA_DEG_MIN& value, W& valid, std::uint32_t bit)
    {
        Mark(valid, bit, Next() && m_length > 0 && Convert(NmeaParseLatitude, value));
    }

    template <class W> void Longitude(NMEA_DEG_MIN& value, W& valid, std::uint32_t bit)
    {
        Mark(valid, bit, Next() && m_length > 0 && Convert(NmeaParseLongitude, value));
    }

    // An "A" or "V", taken only while `allowed`.
    template <class W> void Status(char& value, W& valid, std::uint32_t bit, bool allowed = true)
    {
        Mark(valid, bit, Next() && allowed && m_length == 1 && NmeaParseStatus(m_field, value) > 0);
    }

    // A one-character field, stored as recorded.
    template <class W> void Char(char& value, W& valid, std::uint32_t bit)
    {
        const bool taken = Next() && m_length == 1;
        if (taken) {
            value = *m_field;
        }
        Mark(valid, bit, taken);
    }

    template <class W> void Int8(std::int8_t& value, W& valid, std::uint32_t bit, int length)
    {
        Mark(valid, bit, Next() && m_length == length && Convert(NmeaParseInt8, value));
    }

    template <class W> void Int16(std::int16_t& value, W& valid, std::uint32_t bit, int length)
    {
        Mark(valid, bit, Next() && m_length == length && Convert(NmeaParseInt16, value));
    }

    // A non-empty text, cut to `capacity` characters.
    template <class W> void Text(char* text, int capacity, W& valid, std::uint32_t bit)
    {
        Mark(valid, bit, Next() && m_length > 0 && NmeaParseText(m_field, m_length, text, capacity) > 0);
    }

    // A code of exactly `length` characters.
    template <class W> void Code(char* text, int length, W& valid, std::uint32_t bit)
    {
        Mark(valid, bit, Next() && m_length == length && NmeaParseText(m_field, m_length, text, length) > 0);
    }

    // A unit letter that must follow a value; any other letter ends the sentence here.
    void Unit(char expected)
    {
        if (Next(false) && *m_field == expected) {
            ++m_count;
        } else {
            Stop();
        }
    }

    // The hemisphere letter after a position: stored while the position is valid; another length than
    // one character drops the position, and so does a missing field where `needed`.
    template <class W> void Hemisphere(char& letter, W& valid, std::uint32_t bit, bool needed)
    {
        if (!Next(false)) {
            if (needed) {
                Clear(valid, bit);
            }
            return;
        }
        if (m_length != 1) {
            Clear(valid, bit);
        } else if ((valid & bit) != 0) {
            letter = *m_field;
        }
    }

    // The direction letter after a value: `negative` makes it negative; another length than one
    // character drops the value. False when the sentence ended before it.
    template <class W> bool Direction(double& value, W& valid, std::uint32_t bit, char negative)
    {
        if (!Next(false)) {
            return false;
        }
        if (m_length != 1) {
            Clear(valid, bit);
        } else if ((valid & bit) != 0 && *m_field == negative) {
            value = -value;
        }
        return true;
    }

    template <class W> static void Mark(W& valid, std::uint32_t bit, bool converted)
    {
        if (converted) {
            valid = static_cast<W>(valid | bit);
        }
    }

    template <class W> static void Clear(W& valid, std::uint32_t bit)
    {
        valid = static_cast<W>(valid & ~bit);
    }

private:
    // Stores the field's value only when the whole field is one value of its kind: "5x.0" or "12a"
    // is damage, not 5 or 12.
    template <class V> bool Convert(int (*convert)(const char*, int, V&), V& value) const
    {
        V converted{};
        if (convert(m_field, m_length, converted) != kNmeaConverted) {
            return false;
        }
        value = converted;
        return true;
    }

    char* m_cursor;
    char* m_field = nullptr;
    int m_length = 0;
    int m_count = 0;
};
