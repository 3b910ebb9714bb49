/*
 * Selects CMapView's table mode through its protected constructor and adds nothing else.
 */
#include "modules/ais/ui/map_table_view.h"

CMapTableView::CMapTableView(QWidget* frame) : CMapView(frame, true) {}
