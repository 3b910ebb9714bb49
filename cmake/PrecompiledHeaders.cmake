# Headers that most files of a library include, parsed once per build tree instead of once per file.
# Loading a precompiled header costs time too, so each list holds only what most files of its
# library use: the engine's the standard library (no Qt: few engine files use it); the test suites'
# GoogleTest, GoogleMock and the Qt Core classes tests use (tests/CMakeLists.txt); the user
# interface's the widget, painter and event classes, not every widget there is.
set(ZNR_ENGINE_PCH <algorithm> <array> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
  <sstream> <string> <string_view> <vector>)
set(ZNR_UI_PCH <QApplication> <QKeyEvent> <QMouseEvent> <QPainter> <QWidget>)

# znr_precompile(target HEADERS...) or znr_precompile(target REUSE_FROM other): the target's files
# start from that precompiled header, except the file AUTOMOC writes, which includes what its moc
# output needs and would only pay for loading it.
function(znr_precompile target)
  if(ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
