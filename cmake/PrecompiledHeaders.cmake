# Precompiled headers: the headers most files of a library include, parsed once per build tree.
# Loading one costs time too, so each list holds only what most files of its library use: the
# engine's the standard library; the test suites' GoogleTest and GoogleMock besides (no Qt there, whose
# keyword macros would reach every test); the user interface's the widget, painter and event classes.
# They pay with clang, whose precompiled headers load lazily; GCC 12 copies most of a precompiled
# header into every compile, which costs more than parsing the headers, so with GCC they are off.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(ZNR_PCH "Compile with precompiled headers" ${pch_default})
set(ZNR_ENGINE_PCH <algorithm> <array> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
  <sstream> <string> <string_view> <vector>)
set(ZNR_TEST_PCH ${ZNR_ENGINE_PCH} <gmock/gmock.h> <gtest/gtest.h>)
set(ZNR_UI_PCH <QApplication> <QKeyEvent> <QMouseEvent> <QPainter> <QWidget>)

# znr_precompile(target HEADERS...) or znr_precompile(target REUSE_FROM other): with ZNR_PCH, the
# target's files start from that precompiled header, except the file AUTOMOC writes, which includes
# what its moc output needs and would only pay for loading it.
function(znr_precompile target)
  if(NOT ZNR_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    # ccache caches what is compiled against a clang precompiled header only without its time stamp.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
