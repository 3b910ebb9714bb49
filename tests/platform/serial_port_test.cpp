/*
 * Checks the mapping between serial port settings and termios flags, first in memory and then
 * through a real terminal device. A pseudo-terminal supplies that device, so no serial hardware is
 * needed: one port object writes the settings and a second one reads them back. The remaining
 * tests cover unsupported settings, a missing device and a file that is no terminal.
 */
#include "platform/serial_port.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal stands for the serial device: its other end is a terminal with line settings.
class PseudoTerminal
{
public:
    // The device end can be opened only after grantpt and unlockpt. If a step fails, m_device
    // stays empty, which the tests can assert on. O_NOCTTY keeps the terminal from becoming the
    // test process's controlling terminal.
    PseudoTerminal() : m_master(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            m_device = ::ptsname(m_master);
        }
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0) {
            ::close(m_master);
        }
    }
    // The destructor closes m_master, so a copy would close the same descriptor twice.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& Device() const { return m_device; }

private:
    int m_master;
    std::string m_device;
};

TEST(SerialPort, PortNumbersNameTheSerialDevices)
{
    // Port numbers count from one, device names from zero.
    EXPECT_EQ(SerialPortDevice(1), "/dev/ttyS0");
    EXPECT_EQ(SerialPortDevice(3), "/dev/ttyS2");
}

const SerialPortSettings kCases[] = {{4800, 7, SerialPortSettings::kEven, 2},
                                     {115200, 8, SerialPortSettings::kNone, 1},
                                     {300, 5, SerialPortSettings::kOdd, 1},
                                     {110, 6, SerialPortSettings::kOdd, 2}};

TEST(SerialPort, SettingsMapToTermiosAndBack)
{
    for (const SerialPortSettings& wanted : kCases) {
        termios attributes{};
        // Starting with eight bits and parity on shows that the mapping also clears old flags: the
        // 115200 case must drop PARENB, and the 300 case must replace CS8 with five bits.
        attributes.c_cflag = CREAD | CLOCAL | CS8 | PARENB;
        ASSERT_TRUE(SettingsToTermios(wanted, attributes));
        EXPECT_EQ(SettingsFromTermios(attributes), wanted) << wanted.speed;
        EXPECT_EQ(attributes.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL)) << "other flags kept";
    }
}

// A pseudo-terminal keeps the speed and stop bits (it forces 8 bits without parity).
TEST(SerialPort, SettingsAreWrittenToTheDeviceAndReadBack)
{
    const PseudoTerminal terminal;
    ASSERT_FALSE(terminal.Device().empty());
    for (SerialPortSettings wanted : kCases) {
        wanted.dataBits = 8;
        wanted.parity = SerialPortSettings::kNone;
        {
            // The inner scope destroys this port before the second opening, while the terminal
            // object keeps the master end open.
            const std::unique_ptr<ISerialPort> port = OpenSerialPort(terminal.Device());
            ASSERT_NE(port, nullptr);
            EXPECT_TRUE(port->SetSettings(wanted));
        }
        // A second opening sees what the first one left.
        const std::unique_ptr<ISerialPort> port = OpenSerialPort(terminal.Device());
        ASSERT_NE(port, nullptr);
        SerialPortSettings read{0, 0, 0, 0};
        ASSERT_TRUE(port->GetSettings(read));
        EXPECT_EQ(read, wanted) << wanted.speed;
    }
}

TEST(SerialPort, RefusesWhatItCannotSet)
{
    const PseudoTerminal terminal;
    const std::unique_ptr<ISerialPort> port = OpenSerialPort(terminal.Device());
    ASSERT_NE(port, nullptr);
    // Termios has no standard constant for 14400 baud, and its character sizes run from five to
    // eight bits.
    EXPECT_FALSE(port->SetSettings({14400, 8, SerialPortSettings::kNone, 1}));
    EXPECT_FALSE(port->SetSettings({9600, 9, SerialPortSettings::kNone, 1}));
}

TEST(SerialPort, AMissingDeviceDoesNotOpenAndAFileHasNoSettings)
{
    QTemporaryDir dir;
    const std::string missing = dir.path().toStdString() + "/ttyS9";
    EXPECT_EQ(OpenSerialPort(missing), nullptr);
    EXPECT_FALSE(std::ifstream(missing).good()) << "opening made the device";
    const std::string file = dir.path().toStdString() + "/plain";
    std::ofstream(file) << "x";
    // A plain file can be opened, but it has no terminal attributes to read, so the refusal comes
    // from GetSettings.
    const std::unique_ptr<ISerialPort> port = OpenSerialPort(file);
    ASSERT_NE(port, nullptr);
    SerialPortSettings settings;
    EXPECT_FALSE(port->GetSettings(settings));
}

} // namespace
