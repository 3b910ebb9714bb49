#pragma once

class CChannel;
class CConningIndicators;

// The indicator properties dialog for the indicator and the view's channel; true when the user
// confirmed it.
bool RunIndicatorProperties(CConningIndicators& indicator, CChannel* channel);
