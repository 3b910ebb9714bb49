#pragma once

class IViewClasses;

// Registers the instrument windows with the view-class registry under the keys of their rows: the
// sentence windows ("DPT", "GGA", "GLL", "GNS", "HDG", "HDT", "HTC", "HTD", "MWV", "RSA", "VBW",
// "VTG", "HDGM", "HTCL", "RSA2", "VBW2", "VBWBT", "VBWWT", "COORD"), the date-time windows ("ZDA",
// "ZDA2") and the azipod windows ("AZIPODFULL", "AZIPOD").
void RegisterInstrumentWindows(IViewClasses& viewClasses);
