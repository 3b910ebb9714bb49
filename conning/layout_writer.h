#pragma once

#include "conning/indicator_properties.h"

#include <string>

// The writers of the conning layout's text: every line ends in CR LF, texts between double quotes
// have each '"' written as '\'' so that they read back, bitmaps are written by file name only. An
// indicator kind's WriteLayout appends its block with the writer of its record; the display puts the
// head before the blocks (Save).

// The version line, the WINDOW INTERFACE and WINDOW PROPERTIES blocks and the INDICATORS banner.
std::string LayoutHeadText(const ConningWindowInterface& window, const ConningWindowProperties& properties);

// One indicator block: "#", the header with the name, the EVENTS block (not for the two labels), the
// kind's keys in their order, "}" and an empty line.
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const DIGITAL_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const BAR_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ROTATE_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const PICTURE_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const TEXT_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const GRAPH_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const TRACKBAR_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ARCSCALE_PROPERTIES& record);
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ARCBAR_PROPERTIES& record);
// The block of whichever record it is; nothing for none.
void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ConningRecord& record);

// A GROUP INDICATOR block with its three sections, empty or not; each member's block is indented by
// four blanks and loses its closing empty line.
void WriteGroupBlock(std::string& out, const ConningGroupBlock& group);
