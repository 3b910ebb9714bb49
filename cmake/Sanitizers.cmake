# ZNR_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer everywhere, stopping at the first fault.
# ZNR_FUZZ: the same, and every file carries libFuzzer's coverage so the fuzz targets can link the
# libraries as they are; only the fuzz targets themselves link the fuzzer's main.
if(ZNR_SANITIZE OR ZNR_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZNR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZNR_FUZZ needs clang: CC=clang CXX=clang++ cmake -DZNR_FUZZ=ON ...")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
