/*
 * Translates line settings to and from termios, and opens devices whose settings are read and
 * changed through that translation. The two tables pair plain numbers with termios constants and
 * serve both directions: FindSecond when reading a device, FindFirst when setting one.
 * CTermiosPort owns its descriptor from OpenSerialPort on and closes it when destroyed.
 */
#include "platform/serial_port.h"

#include <algorithm>
#include <fcntl.h>
#include <iterator>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

// The order of the rows is the order SerialPortSpeeds returns, so a new speed belongs at its place
// by size.
constexpr std::pair<int, speed_t> kSpeeds[] = {
    {110, B110},   {300, B300},     {600, B600},     {1200, B1200},   {2400, B2400},    {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

constexpr std::pair<int, tcflag_t> kDataBits[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};

template <class Table, class Value> auto FindSecond(const Table& table, Value value)
{
    // Gives the table's end when no row matches, as FindFirst does; callers must compare with it
    // before using the row.
    return std::find_if(std::begin(table), std::end(table),
                        [value](const auto& row) { return row.second == value; });
}

template <class Table> auto FindFirst(const Table& table, int value)
{
    return std::find_if(std::begin(table), std::end(table),
                        [value](const auto& row) { return row.first == value; });
}

class CTermiosPort final : public ISerialPort
{
public:
    explicit CTermiosPort(int fd) : m_fd(fd) {}
    ~CTermiosPort() override { ::close(m_fd); }
    CTermiosPort(const CTermiosPort&) = delete;
    CTermiosPort& operator=(const CTermiosPort&) = delete;

    bool GetSettings(SerialPortSettings& settings) override
    {
        termios attributes{};
        if (::tcgetattr(m_fd, &attributes) != 0) {
            // On failure the caller's settings are left as they were.
            return false;
        }
        settings = SettingsFromTermios(attributes);
        return true;
    }

    bool SetSettings(const SerialPortSettings& settings) override
    {
        termios attributes{};
        // The current attributes are read first so that flags the settings do not cover keep their
        // values. The chain stops at the first failure, so an unsupported speed or size never
        // reaches the device.
        return ::tcgetattr(m_fd, &attributes) == 0 && SettingsToTermios(settings, attributes) &&
               ::tcsetattr(m_fd, TCSANOW, &attributes) == 0;
    }

private:
    int m_fd;
};

} // namespace

SerialPortSettings SettingsFromTermios(const termios& attributes)
{
    SerialPortSettings settings;
    // Only the output speed is looked at, although SettingsToTermios sets input and output alike.
    const auto speed = FindSecond(kSpeeds, ::cfgetospeed(&attributes));
    const auto bits = FindSecond(kDataBits, attributes.c_cflag & CSIZE);
    if (speed != std::end(kSpeeds)) {
        settings.speed = speed->first;
    }
    if (bits != std::end(kDataBits)) {
        settings.dataBits = bits->first;
    }
    // PARODD counts only while PARENB is set, so PARENB is tested first.
    settings.parity = (attributes.c_cflag & PARENB) == 0   ? SerialPortSettings::kNone
                      : (attributes.c_cflag & PARODD) != 0 ? SerialPortSettings::kOdd
                                                           : SerialPortSettings::kEven;
    settings.stopBits = (attributes.c_cflag & CSTOPB) != 0 ? 2 : 1;
    return settings;
}

bool SettingsToTermios(const SerialPortSettings& settings, termios& attributes)
{
    const auto speed = FindFirst(kSpeeds, settings.speed);
    const auto bits = FindFirst(kDataBits, settings.dataBits);
    // Tested before any flag changes, so that refused settings leave the attributes untouched.
    if (speed == std::end(kSpeeds) || bits == std::end(kDataBits)) {
        return false;
    }
    // The size is a field of several bits and must be cleared before the new one is added: on
    // Linux, CS7 added to a leftover CS8 would still read as CS8.
    attributes.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB);
    attributes.c_cflag |= bits->second;
    if (settings.parity != SerialPortSettings::kNone) {
        // Any parity other than kNone and kOdd is set as even.
        attributes.c_cflag |= PARENB | (settings.parity == SerialPortSettings::kOdd ? PARODD : 0);
    }
    // Any count other than 2 gives one stop bit.
    if (settings.stopBits == 2) {
        attributes.c_cflag |= CSTOPB;
    }
    return ::cfsetispeed(&attributes, speed->second) == 0 && ::cfsetospeed(&attributes, speed->second) == 0;
}

std::vector<int> SerialPortSpeeds()
{
    std::vector<int> speeds;
    for (const auto& row : kSpeeds) {
        speeds.push_back(row.first);
    }
    return speeds;
}

std::string SerialPortDevice(int number)
{
    // COM1 is /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::unique_ptr<ISerialPort> OpenSerialPort(const std::string& device)
{
    const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<CTermiosPort>(fd);
}
