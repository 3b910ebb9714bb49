# A generated reader is a pair NAME_lex.l / NAME_parser.y in its subsystem's folder. Both are built
# reentrant; the generated files land in <build>/generated/<folder>/ and are included as "<folder>/NAME_parser.h".
function(znr_add_reader target dir name)
  set(src ${CMAKE_SOURCE_DIR}/${dir})
  set(out ${CMAKE_BINARY_DIR}/generated/${dir})
  file(MAKE_DIRECTORY ${out})
  bison_target(${name}_parser ${src}/${name}_parser.y ${out}/${name}_parser.cpp
    DEFINES_FILE ${out}/${name}_parser.h COMPILE_FLAGS "-Wall")
  flex_target(${name}_lex ${src}/${name}_lex.l ${out}/${name}_lex.cpp
    DEFINES_FILE ${out}/${name}_lex.h)
  add_flex_bison_dependency(${name}_lex ${name}_parser)
  target_sources(${target} PRIVATE ${BISON_${name}_parser_OUTPUTS} ${FLEX_${name}_lex_OUTPUTS})
  set_source_files_properties(${FLEX_${name}_lex_OUTPUTS} ${BISON_${name}_parser_OUTPUTS}
    PROPERTIES COMPILE_OPTIONS "-Wno-unused-function;-Wno-sign-compare;-Wno-unused-parameter")
endfunction()

# Every NAME_parser.y below the given folders gets its pair built into the target.
function(znr_add_readers target)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE grammars CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*_parser.y)
    foreach(grammar IN LISTS grammars)
      get_filename_component(folder ${grammar} DIRECTORY)
      get_filename_component(base ${grammar} NAME_WE)
      string(REGEX REPLACE "_parser$" "" name ${base})
      znr_add_reader(${target} ${folder} ${name})
    endforeach()
  endforeach()
endfunction()
