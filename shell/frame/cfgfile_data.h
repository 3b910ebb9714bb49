#pragma once

#include "shell/frame/config_file_viewer.h"

#include <QPointer>
#include <string>

// One configuration file of the open VDB that can be viewed: its name within the VDB's second
// directory and the viewer showing it.
struct CFGFILE_DATA
{
    static constexpr std::size_t kMaxName = 255;

    std::string name;
    QPointer<CConfigFileViewer> viewer;
};
