#pragma once

#include "instruments/ui/sentence_readouts.h"
#include "instruments/ui/sentence_view.h"
#include "shell/geometry.h"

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

// A resultant speed over its longitudinal and its transverse component, right-aligned.
template <class Resultant, class Longitudinal, class Transverse>
class CSpeedComponentsView : public CSentenceView
{
public:
    explicit CSpeedComponentsView(QWidget* frame) : CSentenceView(frame)
    {
        AddLine({&m_resultant});
        AddLine({&m_longitudinal});
        AddLine({&m_transverse});
        AddAlignment(&m_resultant, &m_transverse, kAlignRight);
        AddAlignment(&m_longitudinal, &m_transverse, kAlignRight);
        RemoveOldTools();
    }
    void SetLabels() override
    {
        m_resultant.SetLabels(true, true);
        m_transverse.SetLabels(3, true);
        m_longitudinal.SetLabels(3, true);
    }

private:
    Resultant m_resultant;
    Longitudinal m_longitudinal;
    Transverse m_transverse;
};

// "VBWBT": the speed over ground and its two components.
class CSpeedViewBT : public CSpeedComponentsView<CIndicators_BT, CIndicators_BT_Long, CIndicators_BT_Trans>
{
public:
    using CSpeedComponentsView::CSpeedComponentsView;
};

// "VBWWT": the speed through water and its two components.
class CSpeedViewWT : public CSpeedComponentsView<CIndicators_WT, CIndicators_WT_Long, CIndicators_WT_Trans>
{
public:
    using CSpeedComponentsView::CSpeedComponentsView;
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

// The position over one of its extensions.
template <class Extension> class CCoordViewWith : public CSentenceView
{
public:
    explicit CCoordViewWith(QWidget* frame) : CSentenceView(frame)
    {
        AddLine({&m_position});
        AddLine({&m_extension});
        RemoveOldTools();
    }
    void SetLabels() override
    {
        m_position.SetLabels();
        m_extension.SetLabels();
    }

private:
    CIndicators_Coordinates m_position;
    Extension m_extension;
};

// "GGA": the position with HDOP and fix quality.
class CCoordViewGga : public CCoordViewWith<CIndicators_GGAExtension>
{
public:
    using CCoordViewWith::CCoordViewWith;
};

// "GLL": the position with mode and status.
class CCoordViewGll : public CCoordViewWith<CIndicators_GLLExtension>
{
public:
    using CCoordViewWith::CCoordViewWith;
};

// "GNS": the position with HDOP and the GPS and GLONASS modes.
class CCoordViewGns : public CCoordViewWith<CIndicators_GNSExtension>
{
public:
    using CCoordViewWith::CCoordViewWith;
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
