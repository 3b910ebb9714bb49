#pragma once

#include "instruments/ui/digit_view.h"
#include "instruments/ui/indicators_digital.h"

// "AZIPOD": the angle of an azimuth thruster in degrees (-180 to 180), computed from the last sine
// ("AZIPOD_SIN") and cosine ("AZIPOD_COS") events once both have come; RESET forgets them both.
class CViewAzipod : public CDigitView
{
    Q_OBJECT

public:
    explicit CViewAzipod(QWidget* frame);
    ~CViewAzipod() override;

    void LayoutReadouts(CDC& dc) override;
    bool UpdateFromRecord(CEvent* event) override;
    void DrawValues(CDC& dc, bool full) override;
    void DrawAll(CDC& dc) override;
    void ClearValues() override;

protected:
    CIndicatorsDigital& Angle() { return m_angle; }
    // The readouts, one per line in this order.
    virtual std::vector<CIndicatorsDigital*> Readouts() { return {&m_angle}; }
    // Offers a sine or cosine event to the readout that shows it; the short window has none.
    virtual bool ShowInput(const CEvent&, bool) { return false; }

private:
    int m_sineType;
    int m_cosineType;
    double m_sine = 0.0;
    double m_cosine = 0.0;
    bool m_sineSeen = false;
    bool m_cosineSeen = false;
    CIndicatorsDigital m_angle;
};

// "AZIPODFULL": the angle with the two inputs above it.
class CViewAzipodFull : public CViewAzipod
{
    Q_OBJECT

public:
    explicit CViewAzipodFull(QWidget* frame);

protected:
    std::vector<CIndicatorsDigital*> Readouts() override
    {
        return {&m_sineReadout, &m_cosineReadout, &Angle()};
    }
    bool ShowInput(const CEvent& event, bool sine) override;

private:
    CIndicatorsDigital m_sineReadout;
    CIndicatorsDigital m_cosineReadout;
};
