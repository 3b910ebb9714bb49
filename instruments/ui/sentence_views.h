#pragma once

#include "instruments/ui/sentence_readouts.h"
#include "instruments/ui/sentence_view.h"

// The instrument windows of the rudder, speed, position, depth, heading, wind and course sentences,
// each registered under its sentence key. Their readouts decide which sentences they take.

// "HTC": commanded rudder angle and direction.
class CRudderViewHTC : public CSentenceView
{
public:
    explicit CRudderViewHTC(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_RA m_angle;
    CIndicators_RD m_direction;
};

// "HTD": as "HTC", with the rudder status below.
class CRudderViewHTD : public CSentenceView
{
public:
    explicit CRudderViewHTD(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_RA m_angle;
    CIndicators_RD m_direction;
    CIndicators_RAS m_status;
};

// "HTCL": the rudder limit of HTC and HTD.
class CRudderViewLimit : public CSentenceView
{
public:
    explicit CRudderViewLimit(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_RL m_limit;
};

// "RSA": starboard over port rudder sensor angle.
class CRudderViewRSA : public CSentenceView
{
public:
    explicit CRudderViewRSA(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_RS m_starboard;
    CIndicators_RP m_port;
};

// "RSA2": as "RSA", each angle with its sensor's status.
class CRudderViewRSA2 : public CSentenceView
{
public:
    explicit CRudderViewRSA2(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_RS m_starboard;
    CIndicators_RSV m_starboardStatus;
    CIndicators_RP m_port;
    CIndicators_RPV m_portStatus;
};

// "VBW": resultant speeds over ground and through water.
class CSpeedView : public CSentenceView
{
public:
    explicit CSpeedView(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_BT m_ground;
    CIndicators_WT m_water;
};

// "VBWBT": the speed over ground and its two components.
class CSpeedViewBT : public CSentenceView
{
public:
    explicit CSpeedViewBT(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_BT m_resultant;
    CIndicators_BT_Long m_longitudinal;
    CIndicators_BT_Trans m_transverse;
};

// "VBWWT": the speed through water and its two components.
class CSpeedViewWT : public CSentenceView
{
public:
    explicit CSpeedViewWT(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_WT m_resultant;
    CIndicators_WT_Long m_longitudinal;
    CIndicators_WT_Trans m_transverse;
};

// "COORD": latitude and longitude of GGA, GLL or GNS.
class CCoordView : public CSentenceView
{
public:
    explicit CCoordView(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_Coordinates m_position;
};

// "GGA": the position with HDOP and fix quality.
class CCoordViewGga : public CSentenceView
{
public:
    explicit CCoordViewGga(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_Coordinates m_position;
    CIndicators_GGAExtension m_extension;
};

// "GLL": the position with mode and status.
class CCoordViewGll : public CSentenceView
{
public:
    explicit CCoordViewGll(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_Coordinates m_position;
    CIndicators_GLLExtension m_extension;
};

// "GNS": the position with HDOP and the GPS and GLONASS modes.
class CCoordViewGns : public CSentenceView
{
public:
    explicit CCoordViewGns(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_Coordinates m_position;
    CIndicators_GNSExtension m_extension;
};

// "DPT": the depth of DPT, DBT, DBK and DBS.
class CDepthView : public CSentenceView
{
public:
    explicit CDepthView(QWidget* frame);
    void SetLabels() override;

private:
    CIndDepth m_depth;
};

// "HDG": sensor, magnetic and true heading.
class CHeadingViewHDG : public CSentenceView
{
public:
    explicit CHeadingViewHDG(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_HS m_sensor;
    CIndicators_HM m_magnetic;
    CIndicators_HT m_true;
};

// "HDGM": the magnetic heading.
class CHeadingViewHDGmagn : public CSentenceView
{
public:
    explicit CHeadingViewHDGmagn(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_HM m_magnetic;
};

// "HDT": the true heading.
class CHeadingViewHDT : public CSentenceView
{
public:
    explicit CHeadingViewHDT(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_HT m_true;
};

// "MWV": wind direction and reference, wind speed and unit.
class CWindView : public CSentenceView
{
public:
    explicit CWindView(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_WindDirection m_direction;
    CIndicators_WindType m_reference;
    CIndicators_WindSpeed m_speed;
    CIndicators_WindUnit m_unit;
};

// "VTG": course and speed over ground, and the positioning mode in the small font.
class CCourseView : public CSentenceView
{
public:
    explicit CCourseView(QWidget* frame);
    void SetLabels() override;

private:
    CIndicators_CourseDirection m_course;
    CIndicators_CourseSpeed m_speed;
    CIndicators_CourseMode m_mode{true};
};
