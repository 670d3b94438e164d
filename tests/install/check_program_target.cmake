# Building the program target alone (what `scripts/run` does) leaves every file of the build tree that
# `cmake --install` copies: each such file is among the target's inputs in the Ninja build. Run by CTest:
#   cmake -DBUILD_DIR=... -DPROGRAM=<the program's file> -DNINJA=... -P check_program_target.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE scripts "${BUILD_DIR}/cmake_install.cmake")
set(copied)
foreach(script ${scripts})
  file(STRINGS "${script}" lines REGEX "file\\(INSTALL ")
  foreach(line ${lines})
    string(REGEX MATCHALL "\"${BUILD_DIR}/[^\"]+\"" files "${line}")
    foreach(f ${files})
      string(REPLACE "\"" "" f "${f}")
      if(NOT f STREQUAL PROGRAM)
        list(APPEND copied "${f}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(NOT copied)
  message(FATAL_ERROR "the install rules copy nothing from ${BUILD_DIR} besides the program: nothing checked")
endif()

# Every file the target's build makes or reads, order-only dependencies included, by its build-tree name.
execute_process(COMMAND ${NINJA} -C "${BUILD_DIR}" -t graph navo-qvz RESULT_VARIABLE rc
                OUTPUT_VARIABLE graph ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ninja -t graph navo-qvz failed (${rc}): ${err}")
endif()
foreach(f ${copied})
  file(RELATIVE_PATH relative "${BUILD_DIR}" "${f}")
  string(FIND "${graph}" "label=\"${relative}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "cmake --install copies ${relative}, which building navo-qvz alone does not make")
  endif()
endforeach()
