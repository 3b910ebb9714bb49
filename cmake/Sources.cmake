# Each subsystem folder contributes its sources by convention, so adding a file needs no build edit.
# Files in a ui/ subfolder belong to the user-interface library, and so do the folders that hold
# nothing but widgets or their pictures (UI_ONLY_DIRS); everything else is engine. A tool/ subfolder
# holds a command-line program that builds itself.
#
# The one definition of the layers. ENGINE_LAYERS runs from the bottom up: a folder includes only from
# its own layer and those below; the folders of one layer may include each other. A side folder of the
# engine includes only from the folders named after its colon. The user-interface library may include
# any engine folder, never the other way round. tests/layers checks all of it over the sources.
set(ENGINE_LAYERS
  platform
  core
  events
  channels
  "modules msgdesc conning instruments demomaker"
  root
  app)
set(ENGINE_SIDE_FOLDERS "simulator: platform core")
set(UI_ONLY_DIRS shell dialogs resources)
# The shell's rooms, bottom up: a room includes from its own room, the rooms below and the shell's
# shared files at its top; those shared files include no room.
set(SHELL_ROOMS controls ruler frame app)
# The dialogs' rooms, by the user's task: a room includes from its own room and from the kit at
# dialogs/'s top, never from another room; the kit includes no room.
set(DIALOG_ROOMS store playback windows properties simulator)

set(ENGINE_DIRS)
foreach(entry IN LISTS ENGINE_LAYERS ENGINE_SIDE_FOLDERS)
  string(REGEX REPLACE ":.*" "" entry "${entry}")
  separate_arguments(folders UNIX_COMMAND "${entry}")
  list(APPEND ENGINE_DIRS ${folders})
endforeach()

function(znr_glob dir out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c ${CMAKE_SOURCE_DIR}/${dir}/*.h
    ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(znr_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    znr_glob(${dir} found)
    list(FILTER found EXCLUDE REGEX "/ui/")
    list(FILTER found EXCLUDE REGEX "/${dir}/tool/")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(znr_glob_ui_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    znr_glob(${dir} found)
    if(NOT dir IN_LIST UI_ONLY_DIRS)
      list(FILTER found INCLUDE REGEX "/ui/")
    endif()
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
