#pragma once

class CChannelProperties;

// Registers the CPT channel's page under the channel type "CPT".
void RegisterCptPages(CChannelProperties& properties);
