# Installs the build into a fresh prefix and checks what a user's desktop gets from it. Run by CTest:
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DLOCATE=... -DBUILD_PROGRAM_DIR=... -P check_install.cmake

function(fail text)
  message(FATAL_ERROR "${text}")
endfunction()

# Runs a command; fails on a non-zero exit, or on any output when QUIET is given.
function(run)
  cmake_parse_arguments(arg "QUIET" "" "" ${ARGN})
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR (arg_QUIET AND NOT "${out}${err}" STREQUAL ""))
    list(JOIN arg_UNPARSED_ARGUMENTS " " command)
    fail("${command}\nexit: ${rc}\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

# The layout.
set(share "${PREFIX}/share")
foreach(f bin/navo-qvz share/navo-qvz/data/README.md share/applications/navo-qvz.desktop
          share/mime/packages/navo-qvz.xml share/icons/hicolor/scalable/apps/navo-qvz.svg
          share/icons/hicolor/48x48/apps/navo-qvz.png share/icons/hicolor/256x256/apps/navo-qvz.png
          share/doc/navo-qvz/copyright share/doc/navo-qvz/changelog.gz)
  if(NOT EXISTS "${PREFIX}/${f}")
    fail("not installed: ${f}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${SOURCE_DIR}/help" AND EXISTS "${share}/navo-qvz/help")
  fail("a help folder was installed, but the source tree has none")
endif()
if(IS_DIRECTORY "${SOURCE_DIR}/help" AND NOT IS_DIRECTORY "${share}/navo-qvz/help")
  fail("the help folder was not installed")
endif()
if(EXISTS "${PREFIX}/bin/navo-qvz-source-tree")
  fail("the build's source-tree note was installed; an installed program must not use the source tree")
endif()

# The icons are drawn at the size their folder names (a PNG's width and height follow its signature).
foreach(size 48 256)
  file(READ "${share}/icons/hicolor/${size}x${size}/apps/navo-qvz.png" ihdr OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" n)
  while(n LESS 8)
    string(PREPEND hex "0")
    math(EXPR n "${n} + 1")
  endwhile()
  if(NOT ihdr STREQUAL "${hex}${hex}")
    fail("navo-qvz.png in ${size}x${size} is not ${size} px square: ${ihdr}")
  endif()
endforeach()

# The desktop entry and the MIME package are valid, and the install refreshed the caches with them.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(XMLLINT xmllint REQUIRED)
run(${DESKTOP_FILE_VALIDATE} "${share}/applications/navo-qvz.desktop" QUIET)
run(${XMLLINT} --noout "${share}/mime/packages/navo-qvz.xml" QUIET)
file(READ "${share}/mime/globs2" globs)
foreach(glob "application/x-navo-qvz-ration:*.rvd\n" "application/x-navo-qvz-nrc-sample:*.MAK:cs\n"
             "application/x-navo-qvz-nasem-sample:*.nsm\n")
  string(FIND "${globs}" "${glob}" at)
  if(at EQUAL -1)
    fail("the MIME database under the prefix lacks ${glob}")
  endif()
endforeach()
file(READ "${share}/applications/mimeinfo.cache" associations)
string(FIND "${associations}" "application/x-navo-qvz-ration=navo-qvz.desktop;" at)
if(at EQUAL -1)
  fail("ration files are not associated with navo-qvz.desktop:\n${associations}")
endif()

# The installed program finds its data under the prefix, and the program in the build folder finds the
# source tree's; each with a home of its own.
foreach(case "${PREFIX}/bin|${share}/navo-qvz" "${BUILD_PROGRAM_DIR}|${SOURCE_DIR}")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 programDir)
  list(GET case 1 expected)
  set(home "${PREFIX}-home")
  file(REMOVE_RECURSE "${home}")
  file(MAKE_DIRECTORY "${home}")
  run("${LOCATE}" "${programDir}" "${expected}" "${home}")
  file(REMOVE_RECURSE "${home}")
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
