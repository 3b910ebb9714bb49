#pragma once

#include "core/time_value.h"

#include <string>

class CChannelsList;

// Hands the text to the list's errors channel as an error line at the time, as the main frame does
// with the errors it is told of; nothing without an errors channel.
void SendErrorEvent(CChannelsList* list, const std::string& text, CTimeValue time);
