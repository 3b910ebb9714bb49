# Each subsystem folder contributes its sources by convention, so adding a file needs no build edit.
# Files in a ui/ subfolder belong to the user-interface library, and so do the folders that hold
# nothing but widgets (UI_ONLY_DIRS); everything else is engine. A tool/ subfolder holds a command-line
# program that builds itself.
set(UI_ONLY_DIRS shell dialogs)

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
