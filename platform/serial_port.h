#pragma once

#include <memory>
#include <string>
#include <vector>

// A serial port's line settings.
struct SerialPortSettings
{
    enum Parity
    {
        kNone = 0,
        kOdd = 1,
        kEven = 2
    };

    int speed = 9600; // bits per second, one of SerialPortSpeeds()
    int dataBits = 8; // 5 to 8
    int parity = kNone;
    int stopBits = 1; // 1 or 2

    friend bool operator==(const SerialPortSettings&, const SerialPortSettings&) = default;
};

struct termios;

// A device's line settings as termios holds them; an unknown speed or size reads as the default.
SerialPortSettings SettingsFromTermios(const termios& attributes);
// Writes the settings into the attributes' control flags and speeds; false for a speed or size that
// termios cannot give.
bool SettingsToTermios(const SerialPortSettings& settings, termios& attributes);

// The speeds a port can be given, slowest first.
std::vector<int> SerialPortSpeeds();

// The device of the port named "COM%d" with the number: /dev/ttyS followed by the number less one.
std::string SerialPortDevice(int number);

// One open serial device, closed when destroyed.
class ISerialPort
{
public:
    virtual ~ISerialPort() = default;
    // False when the device's settings cannot be read (or written).
    virtual bool GetSettings(SerialPortSettings& settings) = 0;
    virtual bool SetSettings(const SerialPortSettings& settings) = 0;
};

// Opens an existing device for reading, without making it the controlling terminal and without
// waiting for a carrier; null when it cannot be opened.
std::unique_ptr<ISerialPort> OpenSerialPort(const std::string& device);
