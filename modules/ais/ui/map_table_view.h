#pragma once

#include "modules/ais/ui/map_view.h"

// The AIS map window with the table of targets in its top-right corner.
class CMapTableView : public CMapView
{
    Q_OBJECT

public:
    explicit CMapTableView(QWidget* frame);
};
