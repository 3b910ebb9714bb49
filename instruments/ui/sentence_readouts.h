#pragma once

#include "instruments/ui/indicators_number.h"
#include "instruments/ui/indicators_position.h"
#include "instruments/ui/indicators_state.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CEvent;

// What an instrument window asks of each of its sentence-bound readouts: a readout that knows
// which decoded sentences it shows and which field of them.
class ISentenceReadout
{
public:
    virtual ~ISentenceReadout() = default;

    virtual CIndicators_Base& Readout() = 0;
    virtual void PlaceCells(CDC& dc) = 0;
    // Every value cell to the no-value form.
    virtual void Clear() = 0;
    // One tool per part shown: its description, then "  (", the channel's name and ")".
    virtual void AddToolTip(CToolTipCtrl* tips, const std::string& channelName) = 0;
    virtual void DelToolTip(CToolTipCtrl* tips) = 0;
    // Offers a decoded event: true when it was this readout's. An event of another sentence
    // clears the readout.
    virtual bool UpdateFromSentence(const CEvent& event) = 0;
};

// The event types of the sentence names a readout accepts, looked up by name once, when the
// readout is made: a sentence registered later is not seen, and a name nobody registered matches
// no event.
class CSentenceIds
{
public:
    explicit CSentenceIds(const std::vector<const char*>& names);
    // The position of the event's sentence among the names; -1 for any other.
    int Match(const CEvent& event) const;

private:
    std::vector<int> m_ids;
};

// What a field of a decoded sentence gives its readout.
struct FieldValue
{
    enum Action
    {
        kShow,       // the number or the code
        kKeep,       // the display stays; the event was taken
        kClear,      // no-value form; the event was not taken
        kOutOfRange, // asterisks; the event was taken
        kBlank,      // no-value form; the event was taken
    };
    Action action = kKeep;
    double number = 0.0;
    char code = 0;
};

// One member of the sentence-bound family: the sentences it accepts, how it reads its field from
// the record of the sentence at a position among them, and its tooltip.
struct SentenceField
{
    std::vector<const char*> sentences;
    FieldValue (*read)(const CEvent& event, int position);
    const char* tooltip;
    int toolId;
};

// A number, state or mode readout bound to one field.
template <class Layout> class CSentenceReadout : public Layout, public ISentenceReadout
{
public:
    CIndicators_Base& Readout() override { return *this; }
    void PlaceCells(CDC& dc) override { Layout::PlaceCells(dc); }
    void Clear() override { Layout::SetNoValue(); }
    void AddToolTip(CToolTipCtrl* tips, const std::string& channelName) override;
    void DelToolTip(CToolTipCtrl* tips) override;
    bool UpdateFromSentence(const CEvent& event) override;

protected:
    explicit CSentenceReadout(const SentenceField& field, bool small = false);

private:
    const SentenceField& m_field;
    CSentenceIds m_ids;
};

// ---- Depth and speed ----

// DBS, DBK, DBT and DPT depth in metres: "Depth: " ... " m".
class CIndDepth : public CSentenceReadout<CIndicators_3pt1>
{
public:
    CIndDepth();
    void SetLabels();
};

// The resultant speed over ground of VBW.
class CIndicators_BT : public CSentenceReadout<CIndicators_2pt2>
{
public:
    CIndicators_BT();
    void SetLabels(bool label, bool unit);
};

// The resultant speed through water of VBW.
class CIndicators_WT : public CSentenceReadout<CIndicators_2pt2>
{
public:
    CIndicators_WT();
    void SetLabels(bool label, bool unit);
};

// One signed speed component of VBW, labelled by a form 1 to 3 (0: no label).
class CIndicatorsSpeedComponent : public CSentenceReadout<CIndicators_s2pt2>
{
public:
    void SetLabels(int form, bool unit);

protected:
    CIndicatorsSpeedComponent(const SentenceField& field, const std::array<const char*, 3>& forms);

private:
    std::array<const char*, 3> m_forms;
};

class CIndicators_BT_Long : public CIndicatorsSpeedComponent
{
public:
    CIndicators_BT_Long();
};

class CIndicators_WT_Long : public CIndicatorsSpeedComponent
{
public:
    CIndicators_WT_Long();
};

class CIndicators_BT_Trans : public CIndicatorsSpeedComponent
{
public:
    CIndicators_BT_Trans();
};

class CIndicators_WT_Trans : public CIndicatorsSpeedComponent
{
public:
    CIndicators_WT_Trans();
};

class CIndicators_SW_Trans : public CIndicatorsSpeedComponent
{
public:
    CIndicators_SW_Trans();
};

class CIndicators_SG_Trans : public CIndicatorsSpeedComponent
{
public:
    CIndicators_SG_Trans();
};

// ---- Position ----

// Latitude over longitude, right-aligned, from GGA, GLL or GNS.
class CIndicators_Coordinates : public CIndicators_Base, public ISentenceReadout
{
public:
    CIndicators_Coordinates();
    void DrawStatic(CDC& dc) override;
    void DrawValues(CDC& dc) override;
    CIndicators_Base& Readout() override { return *this; }
    void PlaceCells(CDC& dc) override;
    void Clear() override;
    void AddToolTip(CToolTipCtrl* tips, const std::string& channelName) override;
    void DelToolTip(CToolTipCtrl* tips) override;
    bool UpdateFromSentence(const CEvent& event) override;
    void SetLabels();

private:
    CSentenceIds m_ids;
    CIndicators_Lon m_lon;
    CStringIndicator m_lonLabel;
    CIndicators_Lat m_lat;
    CStringIndicator m_latLabel;
};

// The base of the three extensions shown beside the coordinates: readouts of some fields of one
// sentence, each a part with its own tooltip. Each reads only the records of its own sentence.
class CIndicatorsExtension : public CIndicators_Base, public ISentenceReadout
{
public:
    void DrawStatic(CDC& dc) override;
    void DrawValues(CDC& dc) override;
    CIndicators_Base& Readout() override { return *this; }
    void Clear() override;
    void AddToolTip(CToolTipCtrl* tips, const std::string& channelName) override;
    void DelToolTip(CToolTipCtrl* tips) override;

protected:
    explicit CIndicatorsExtension(const char* sentence) : m_ids({sentence}) {}
    // The parts, in the order of their tools.
    template <class Readout> void AddPart(Readout& readout, const char* tooltip, int toolId)
    {
        m_parts.push_back({&readout, [&readout] { readout.SetNoValue(); }, tooltip, toolId});
    }
    bool IsOwnSentence(const CEvent& event) const { return m_ids.Match(event) == 0; }

private:
    struct Part
    {
        CIndicators_Base* readout;
        std::function<void()> clear;
        const char* tooltip;
        int toolId;
    };

    CSentenceIds m_ids;
    std::vector<Part> m_parts;
};

// HDOP and fix quality of GGA.
class CIndicators_GGAExtension : public CIndicatorsExtension
{
public:
    CIndicators_GGAExtension();
    void PlaceCells(CDC& dc) override;
    bool UpdateFromSentence(const CEvent& event) override;
    void SetLabels();

private:
    CIndicators_GpsQuality m_quality{true};
    CIndicators_2pt2 m_hdop{true};
};

// HDOP, GPS mode and GLONASS mode of GNS.
class CIndicators_GNSExtension : public CIndicatorsExtension
{
public:
    CIndicators_GNSExtension();
    void PlaceCells(CDC& dc) override;
    bool UpdateFromSentence(const CEvent& event) override;
    void SetLabels();

private:
    CIndicators_ModeNADPRFEMS m_gps{true};
    CIndicators_ModeNADPRFEMS m_glonass{true};
    CIndicators_2pt2 m_hdop{true};
};

// Positioning mode and status of GLL.
class CIndicators_GLLExtension : public CIndicatorsExtension
{
public:
    CIndicators_GLLExtension();
    void PlaceCells(CDC& dc) override;
    bool UpdateFromSentence(const CEvent& event) override;
    void SetLabels();

private:
    CIndicators_ModeADEMSN m_mode{true};
    CIndicators_Valid m_status{true};
};

// ---- Heading ----

// The magnetic heading of HDG.
class CIndicators_HM : public CSentenceReadout<CIndicators_3pt1>
{
public:
    CIndicators_HM();
    void SetLabels(bool label, bool unit);
};

// The true heading of HDG or HDT.
class CIndicators_HT : public CSentenceReadout<CIndicators_3pt1>
{
public:
    CIndicators_HT();
    void SetLabels(bool label, bool unit);
};

// The sensor heading of HDG.
class CIndicators_HS : public CSentenceReadout<CIndicators_3pt1>
{
public:
    CIndicators_HS();
    void SetLabels(bool label, bool unit);
};

// ---- Rudder ----

// The starboard (or single) rudder sensor angle of RSA.
class CIndicators_RS : public CSentenceReadout<CIndicators_s4pt1>
{
public:
    CIndicators_RS();
    void SetLabels(bool label, bool unit);
};

// The port rudder sensor angle of RSA.
class CIndicators_RP : public CSentenceReadout<CIndicators_s4pt1>
{
public:
    CIndicators_RP();
    void SetLabels(bool label, bool unit);
};

// The starboard sensor's status of RSA.
class CIndicators_RSV : public CSentenceReadout<CIndicators_Valid>
{
public:
    CIndicators_RSV();
};

// The port sensor's status of RSA.
class CIndicators_RPV : public CSentenceReadout<CIndicators_Valid>
{
public:
    CIndicators_RPV();
};

// The commanded rudder angle of HTC or HTD, 0 to 90 degrees.
class CIndicators_RA : public CSentenceReadout<CIndicators_2pt1>
{
public:
    CIndicators_RA();
    void SetLabels(const char* label);
};

// The rudder limit of HTC or HTD, 0 to 90 degrees.
class CIndicators_RL : public CSentenceReadout<CIndicators_2pt1>
{
public:
    CIndicators_RL();
    void SetLabels(const char* label);
};

// The rudder direction of HTC or HTD.
class CIndicators_RD : public CSentenceReadout<CIndicators_Direction>
{
public:
    CIndicators_RD();
};

// The rudder status of HTD.
class CIndicators_RAS : public CSentenceReadout<CIndicators_Limit>
{
public:
    CIndicators_RAS();
};

// ---- Wind ----

class CIndicators_WindDirection : public CSentenceReadout<CIndicators_3pt1>
{
public:
    CIndicators_WindDirection();
    void SetLabels(const char* label);
};

class CIndicators_WindType : public CSentenceReadout<CIndicators_Reference>
{
public:
    CIndicators_WindType();
};

class CIndicators_WindSpeed : public CSentenceReadout<CIndicators_3pt1>
{
public:
    CIndicators_WindSpeed();
};

class CIndicators_WindUnit : public CSentenceReadout<CIndicators_SpeedUnit>
{
public:
    CIndicators_WindUnit();
};

// ---- Course ----

class CIndicators_CourseDirection : public CSentenceReadout<CIndicators_3pt1>
{
public:
    CIndicators_CourseDirection();
    void SetLabels(const char* label);
};

class CIndicators_CourseSpeed : public CSentenceReadout<CIndicators_2pt2>
{
public:
    CIndicators_CourseSpeed();
    void SetLabels(const char* label);
};

class CIndicators_CourseMode : public CSentenceReadout<CIndicators_ModeADEMSN>
{
public:
    explicit CIndicators_CourseMode(bool small = false);
};
