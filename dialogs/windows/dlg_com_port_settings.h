#pragma once

#include "dialogs/znr_dialog.h"
#include "platform/serial_port.h"

class QComboBox;

// A serial port's line settings: speed, data bits, parity and stop bits.
class CDlgComPortSettings : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "CommConfig";
    static constexpr int kSpeedId = 100;
    static constexpr int kDataBitsId = 101;
    static constexpr int kParityId = 102;
    static constexpr int kStopBitsId = 103;

    // The caption names the port "COM%d".
    explicit CDlgComPortSettings(int port, QWidget* parent = nullptr);

    SerialPortSettings m_settings;

protected:
    bool DoDataExchange(DataExchange exchange) override;

private:
    QComboBox* m_speed;
    QComboBox* m_dataBits;
    QComboBox* m_parity;
    QComboBox* m_stopBits;
};
