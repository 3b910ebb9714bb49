/*
 * Sets up each window as a list of readouts: the constructors enter member readouts as lines, some
 * with alignments and tooltip groups, and SetLabels gives the readouts their texts. CSentenceView
 * receives pointers to the members and from then on places, feeds and draws them, so a readout
 * left out of AddLine would get neither a place nor events. Lines have to be entered before
 * RemoveOldTools() is called without groups, because its one group is a copy of the readouts
 * entered up to then.
 */
#include "instruments/ui/sentence_views.h"

CRudderViewHTC::CRudderViewHTC(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_angle, &m_direction});
}

void CRudderViewHTC::SetLabels()
{
    m_angle.SetLabels("Cmd rudder angle:  ");
    m_direction.SetLabel("  ");
}

CRudderViewHTD::CRudderViewHTD(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_angle, &m_direction});
    AddLine({&m_status});
}

void CRudderViewHTD::SetLabels()
{
    m_angle.SetLabels("Cmd rudder angle:  ");
    m_direction.SetLabel("  ");
    m_status.SetLabel("Status:  ");
}

CRudderViewLimit::CRudderViewLimit(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_limit});
}

void CRudderViewLimit::SetLabels()
{
    m_limit.SetLabels("Cmd rudder limit:  ");
}

CRudderViewRSA::CRudderViewRSA(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_starboard});
    AddLine({&m_port});
    // Port moves to the right edge of starboard and keeps its own height, so the two angles stand
    // one under the other.
    AddAlignment(&m_port, &m_starboard, kAlignRight);
    RemoveOldTools();
}

void CRudderViewRSA::SetLabels()
{
    m_starboard.SetLabels(true, false);
    m_port.SetLabels(true, false);
}

CRudderViewRSA2::CRudderViewRSA2(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_starboard, &m_starboardStatus});
    AddLine({&m_port, &m_portStatus});
    AddAlignment(&m_port, &m_starboard, kAlignRight);
    // An alignment moves one readout only. Without this second one the port status would stay
    // where it was placed, although the angle beside it has moved.
    AddAlignment(&m_portStatus, &m_starboardStatus, kAlignRight);
    // With two groups, both angle tools are taken away and added again before the status tools are
    // touched.
    RemoveOldTools({{&m_starboard, &m_port}, {&m_starboardStatus, &m_portStatus}});
}

void CRudderViewRSA2::SetLabels()
{
    m_starboard.SetLabels(true, false);
    m_port.SetLabels(true, false);
    m_starboardStatus.SetLabel("  ");
    m_portStatus.SetLabel("  ");
}

CSpeedView::CSpeedView(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_ground});
    AddLine({&m_water});
    AddAlignment(&m_ground, &m_water, kAlignRight);
    RemoveOldTools();
}

void CSpeedView::SetLabels()
{
    m_ground.SetLabels(true, true);
    m_water.SetLabels(true, true);
}

CCoordView::CCoordView(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_position});
    RemoveOldTools();
}

void CCoordView::SetLabels()
{
    m_position.SetLabels();
}

CDepthView::CDepthView(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_depth});
}

void CDepthView::SetLabels()
{
    m_depth.SetLabels();
}

CHeadingViewHDG::CHeadingViewHDG(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_sensor});
    AddLine({&m_magnetic});
    AddLine({&m_true});
    // The magnetic heading is the target of both alignments and is not moved itself, so their
    // order does not matter.
    AddAlignment(&m_sensor, &m_magnetic, kAlignRight);
    AddAlignment(&m_true, &m_magnetic, kAlignRight);
    RemoveOldTools();
}

void CHeadingViewHDG::SetLabels()
{
    m_sensor.SetLabels(true, true);
    m_magnetic.SetLabels(true, true);
    m_true.SetLabels(true, true);
}

CHeadingViewHDGmagn::CHeadingViewHDGmagn(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_magnetic});
    RemoveOldTools();
}

void CHeadingViewHDGmagn::SetLabels()
{
    m_magnetic.SetLabels(true, true);
}

CHeadingViewHDT::CHeadingViewHDT(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_true});
    RemoveOldTools();
}

void CHeadingViewHDT::SetLabels()
{
    m_true.SetLabels(true, true);
}

CWindView::CWindView(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_direction, &m_reference});
    AddLine({&m_speed, &m_unit});
}

void CWindView::SetLabels()
{
    m_direction.SetLabels("Wind dir.: ");
    m_reference.SetLabel(" ");
    // The unit comes from a readout of its own, next on the same line.
    m_speed.SetTexts("Wind speed: ", nullptr);
    m_unit.SetLabel(" ");
}

CCourseView::CCourseView(QWidget* frame) : CSentenceView(frame)
{
    AddLine({&m_course});
    AddLine({&m_speed});
    AddLine({&m_mode});
}

void CCourseView::SetLabels()
{
    m_course.SetLabels("COG: ");
    m_speed.SetLabels("SOG: ");
    m_mode.SetLabel("Mode: ");
}
