#pragma once

#include "msgdesc/mp_field.h"

#include <string>

// A latitude or longitude as degrees and minutes (ddmm.mm, dddmm.mm) that becomes degrees; the
// hemisphere is a field of its own.
class CMP_Position : public CMP_Field
{
public:
    int GetValueKind() const override;
    int GetDisplayFractals() const override { return 2; }
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

    void SetDefault(double value) { m_default = value; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    double m_default = 0.0;
};

class CMP_Lat_2_Lat : public CMP_Position
{
public:
    bool AppendPattern(std::string& pattern) const override;
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_LATITUDE, FORM_LATITUDE); }
    int GetUnitIndex() const override;
};

class CMP_Lon_2_Lon : public CMP_Position
{
public:
    bool AppendPattern(std::string& pattern) const override;
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_LONGITUDE, FORM_LONGITUDE); }
    int GetUnitIndex() const override;
};

// A time of day, hhmmss or hhmmss.ss, that becomes milliseconds.
class CMP_Time_2_Time : public CMP_Field
{
public:
    bool AppendPattern(std::string& pattern) const override;
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_TIME, FORM_TIME); }
    int GetValueKind() const override;
    int GetUnitIndex() const override;
    int GetDisplayFractals() const override { return 0; }
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

    void SetDefault(int value) { m_default = value; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    int m_default = 0;
};

// The milliseconds of the day of "hhmmss" with its fraction digits; 0 for what is no time.
std::int64_t TimeOfDayMilliseconds(const char* text);
