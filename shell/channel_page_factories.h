#pragma once

class CChannelProperties;

// Registers the pages that channel kinds add to the channel properties sheet, so a channel finds its
// page wherever the program runs.
void RegisterChannelPages(CChannelProperties& properties);
