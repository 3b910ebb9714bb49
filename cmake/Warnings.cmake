function(znr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${ZNR_WERROR}>:-Werror>)
endfunction()
