#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The message descriptions the program brings along (among them the AIS sentences), as they are
// put into a new "nmea-parser" folder: file names and contents.
struct StockDescription
{
    std::string name;
    std::string text;
};
std::vector<StockDescription> StockDescriptions();

// Puts the stock descriptions into the folder "nmea-parser" of the configuration directory when it
// has none; one that is there, whatever it holds, is left alone. The folder appears whole or not at
// all. False when it is missing afterwards.
bool InstallStockDescriptions(const std::filesystem::path& configDirectory);
