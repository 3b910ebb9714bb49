#pragma once

// The map windows' "&Range" command, which the frame routes to them.
class IMapView
{
public:
    // Asks for the map range (dialog 1379) and applies it.
    virtual void OnRange() = 0;

protected:
    ~IMapView() = default;
};
