#pragma once

#include "dialogs/znr_dialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ISerialPort;
class QComboBox;
struct SerialPortSettings;

// Chooses one of the serial ports a mask offers ("COM%d" for each set bit, lowest first); its
// "Properties" show and change the chosen port's line settings.
class CDlgSelectComPort : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 244;
    static constexpr int kListId = 1035;
    static constexpr int kPropertiesId = 1219;

    using PortOpener = std::function<std::unique_ptr<ISerialPort>(int number)>;
    // Shows the settings of the port named by the number; true when the user confirmed them.
    using SettingsEditor = std::function<bool(int number, SerialPortSettings& settings)>;

    explicit CDlgSelectComPort(QWidget* parent = nullptr);

    // The opener sets the mask and may set the line; after OK the line holds the choice, counted
    // among the mask's set bits.
    std::uint32_t m_portMask = 0;
    int m_selected = -1;
    // Opens a port by its number (the device SerialPortDevice names) and edits its settings in our
    // own dialog; tests give their own.
    PortOpener m_openPort;
    SettingsEditor m_editSettings;

    // The port number of the line (the bit whose rank among the set bits is the line); -1 for none.
    static int PortOfLine(std::uint32_t mask, int line);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;

private:
    void OnProperties();

    QComboBox* m_list;
};
