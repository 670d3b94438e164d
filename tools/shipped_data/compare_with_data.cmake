# Regenerates the shipped tables into OUTPUT and checks that each equals its committed copy in DATA
# byte for byte.
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${SOURCES} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_shipped_data failed (${result})")
endif()
foreach(table "Data/ÖRNEK BESİ RASYONU.RVD" "Data/ÖRNEK BOĞA RASYONU.RVD" "Data/ÖRNEK DÜVE RASYONU.RVD"
              "Data/ÖRNEK SÜT RASYONU.RVD" NASEMKUMAD.DBF NASEMBMDESC.DBF ONRC01KUMAD.DBF ONRC01BMDESC.DBF
              MATKUMAD7.DBF NQVZBMDESC7.DBF IFUSKUMAD.DBF IFUSBMDESC.DBF)
  if(NOT EXISTS "${DATA}/${table}")
    message(FATAL_ERROR "data/${table} is not committed")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${table}" "${DATA}/${table}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "data/${table} differs from the regenerated ${OUTPUT}/${table}; "
                        "run make_shipped_data tools/shipped_data/sources data and commit the result")
  endif()
endforeach()
message(STATUS "The shipped tables and sample rations equal their regenerated copies")
