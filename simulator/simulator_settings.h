#pragma once

#include "core/time_value.h"

#include <string>

// What the simulator dialog and its seven pages hold, with the dialog's defaults. Check boxes are
// flags; counts are validated to the ranges the pages give (ValidateSimulatorSettings).

// "ALR"
struct SimAlarmPage
{
    bool use = true;
    int dataStyle = 0; // "Random", "Run light", "Counter", "Grey": shown, not used by the generation
    int channels = 1;
    int subChannels = 2;
    int identifiers = 4;
};

// "RPM"
struct SimRpmPage
{
    int channels = 1;
    bool use = true;
    int engines = 3;
    int subChannels = 2;
};

// "XDRG": one flag per transducer kind
struct SimXdrgPage
{
    int channels = 1;
    int subChannels = 2;
    bool generic = false;
    bool angle = false;
    bool temperature = false;
    bool displacement = false;
    bool freq = false;
    bool hum = false;
    bool current = false;
    bool force = false;
    bool pressure = false;
    bool xdrr = false;
    bool tacho = false;
    bool xdru = false;
    bool voltage = false;
    bool multiXdr = false; // shown, not used by the generation
};

// "XDRS"
struct SimXdrsPage
{
    int channels = 2;
    bool use = true;
    int subChannels = 20;
};

// "Errors": the three event kinds are written only while use is on
struct SimErrorEventPage
{
    bool alarmEvents = false;
    bool use = false;
    bool errorEvents = false;
    bool systemEvents = false;
};

// "DBK - ZDA": one flag per sentence kind
struct SimNavigationPage
{
    int channels = 1;
    int subChannels = 2;
    bool dbk = false;
    bool dbs = false;
    bool dbt = false;
    bool dpt = false;
    bool gga = false;
    bool gll = false;
    bool gns = false;
    bool hdg = false;
    bool hdt = false;
    bool htc = false;
    bool htd = false;
    bool mwv = false;
    bool rsa = false;
    bool vbw = false;
    bool vtg = false;
    bool zda = false;
};

// "PXOVQ, PABB": one switch for both records
struct SimProprietaryPage
{
    bool use = false;
    int channels = 1;
    int subChannels = 2;
};

struct SimulatorSettings
{
    SimAlarmPage alarms;
    SimRpmPage rpm;
    SimXdrgPage xdrg;
    SimXdrsPage xdrs;
    SimErrorEventPage errors;
    SimNavigationPage navigation;
    SimProprietaryPage proprietary;

    std::string baseName = "Simulated#";
    std::string location = DefaultSimulatorLocation();
    int timeStep = 100;  // milliseconds, 1 to 100000
    int firstFolder = 0; // number of the first minute folder, 0 to 99999999
    CTimeValue lowestTime{1999, 1, 1, 0, 0, 0, 0};
    CTimeValue highestTime{2002, 1, 1, 0, 0, 0, 0};
    CTimeValue periodStart{1999, 9, 30, 18, 0, 0, 0};
    CTimeValue periodEnd{1999, 9, 30, 18, 20, 25, 0};

    // The user's "ZennorithData" folder below the home directory, with a trailing slash.
    static std::string DefaultSimulatorLocation();
};

// "Use All" (true) and "Unuse All" (false): every kind flag of every page; counts, the data style and
// "multi XDR" stay as they are.
void SetAllKindFlags(SimulatorSettings& settings, bool use);

// Empty when every count, the time step and the first folder number lie in their ranges; otherwise
// a text that names the first value out of range and its bounds.
std::string ValidateSimulatorSettings(const SimulatorSettings& settings);
