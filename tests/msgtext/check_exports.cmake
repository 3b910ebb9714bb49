# libquendel.so exports the nine functions of msgtext/quendel.h and nothing else.
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(STRIP "${symbols}" symbols)
string(REPLACE "\n" ";" symbols "${symbols}")
list(SORT symbols)
set(expected CompareSecUnitType ConvertNmeaTxtToMsg DefaultAlarmLevels GetOppositeOrder GetOrderIndex
  GetSecUnitData GetText IsStatusOpposite MeasurementText)
if(NOT symbols STREQUAL expected)
  message(FATAL_ERROR "exported: ${symbols}\nexpected: ${expected}")
endif()
