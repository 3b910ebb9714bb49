#pragma once

#include "dialogs/znr_dialog.h"
#include "modules/cpt/cpt_link_settings.h"

class QComboBox;

// The port settings of the CPT link (dialog 349): port (1370, "COM1" to "COM10"), bits per second
// (1279, shown but never changed), data bits (1280), parity (1371) and stop bits (1372). The last three
// are enabled only while a port is chosen. OK stores the choices; a list without a choice keeps the
// value it had.
class CComPortSettings : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kPortId = 1370;
    static constexpr int kBaudRateId = 1279;
    static constexpr int kDataBitsId = 1280;
    static constexpr int kParityId = 1371;
    static constexpr int kStopBitsId = 1372;

    CComPortSettings(const CPT_LINK_SETTINGS& settings, QWidget* parent);

    // The settings with the user's choices after IDOK.
    const CPT_LINK_SETTINGS& GetSettings() const { return m_settings; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    QComboBox* MakeList(int id, const std::initializer_list<const char*>& items);
    void UpdateLists();

    CPT_LINK_SETTINGS m_settings;
};
