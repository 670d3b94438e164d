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
          share/doc/navo-qvz/copyright share/doc/navo-qvz/changelog.gz share/man/man1/navo-qvz.1.gz
          share/metainfo/example.navo_qvz.navo_qvz.metainfo.xml)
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
# The software centres' entry is valid AppStream, checked where the validator is installed.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run(${APPSTREAMCLI} validate --no-net "${share}/metainfo/example.navo_qvz.navo_qvz.metainfo.xml")
endif()
# The copyright file and the changelog name the maintainer the build was configured with.
file(READ "${share}/doc/navo-qvz/copyright" copyright)
if(copyright MATCHES "@MAINTAINER@|@localhost" OR NOT copyright MATCHES "Upstream-Contact: [^\n]+ <[^\n]+@[^\n]+>")
  fail("the copyright file names no maintainer:\n${copyright}")
endif()
# Our globs weigh 60, above shared-mime-info's 50 (its "*.mak" for makefiles also matches "X.MAK").
file(READ "${share}/mime/globs2" globs)
foreach(glob "60:application/x-navo-qvz-ration:*.rvd\n" "60:application/x-navo-qvz-nrc-sample:*.MAK:cs\n"
             "60:application/x-navo-qvz-nasem-sample:*.nsm\n")
  string(FIND "${globs}" "${glob}" at)
  if(at EQUAL -1)
    fail("the MIME database under the prefix lacks ${glob}")
  endif()
endforeach()

# Each type has its icon, under the name the desktop derives from the type.
set(types ration nrc-sample nasem-sample)
foreach(type ${types})
  set(icon "${share}/icons/hicolor/scalable/mimetypes/application-x-navo-qvz-${type}.svg")
  if(NOT EXISTS "${icon}")
    fail("the file type's icon is not installed: ${icon}")
  endif()
  run(${XMLLINT} --noout "${icon}" QUIET)
endforeach()

# GIO (as GNOME-style file managers ask it) types a sample of each kind as ours, with the system's own
# MIME database searched after the prefix's, and leaves a lower-case makefile "*.mak" alone.
find_program(GIO gio)
if(GIO)
  set(samples "${PREFIX}-samples")
  file(REMOVE_RECURSE "${samples}")
  file(MAKE_DIRECTORY "${samples}/home")
  file(COPY_FILE "${share}/navo-qvz/data/Data/ÖRNEK SÜT RASYONU.RVD" "${samples}/ÖRNEK SÜT RASYONU.RVD")
  file(COPY_FILE "${SOURCE_DIR}/fuzz/corpus/mak_fuzz/lactating.MAK" "${samples}/ÖRNEK İNEK.MAK")
  file(COPY_FILE "${SOURCE_DIR}/fuzz/corpus/nsm_fuzz/lactating.NSM" "${samples}/ÖRNEK İNEK.NSM")
  file(WRITE "${samples}/rules.mak" "all:\n\ttrue\n")
  foreach(case "ÖRNEK SÜT RASYONU.RVD|application/x-navo-qvz-ration"
               "ÖRNEK İNEK.MAK|application/x-navo-qvz-nrc-sample"
               "ÖRNEK İNEK.NSM|application/x-navo-qvz-nasem-sample" "rules.mak|not ours")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GIO_USE_VFS=local "XDG_DATA_HOME=${samples}/home"
                            "XDG_DATA_DIRS=${share}:/usr/local/share:/usr/share"
                            ${GIO} info --attributes=standard::content-type "${samples}/${name}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX MATCH "standard::content-type: ([^\n]*)" found "${out}")
    set(type "${CMAKE_MATCH_1}")
    if(NOT rc EQUAL 0 OR NOT found)
      fail("gio info ${name}\nexit: ${rc}\n${out}${err}")
    endif()
    if(expected STREQUAL "not ours")
      if(type MATCHES "navo-qvz")
        fail("GIO types ${name} as ours (${type}); a lower-case *.mak is a makefile")
      endif()
    elseif(NOT type STREQUAL expected)
      fail("GIO types ${name} as ${type}, not ${expected}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${samples}")
endif()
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
