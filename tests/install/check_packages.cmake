# Makes the packages of a build with cpack, unpacks them into a scratch root
# as a user would install them, then builds the README's example program
# exactly as printed against them and runs it.
# Arguments: BUILD_DIR, CPACK, README, WORK_DIR, C_COMPILER, WINDOWS,
# WINE_RUN (Windows only: the script that runs a program under Wine).

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "${out}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/root ${WORK_DIR}/example)

# The C block that follows the example marker in the README.
file(READ ${README} readme)
string(FIND "${readme}" "<!-- example: nv12_round_trip.c" at)
if(at LESS 0)
  message(FATAL_ERROR "the README has no example marker")
endif()
string(SUBSTRING "${readme}" ${at} -1 rest)
string(FIND "${rest}" "```c\n" open)
string(FIND "${rest}" "\n```\n" close)
if(open LESS 0 OR close LESS open)
  message(FATAL_ERROR "no ```c block after the README's example marker")
endif()
math(EXPR from "${open} + 5")
math(EXPR length "${close} + 1 - ${from}")
string(SUBSTRING "${rest}" ${from} ${length} example)
set(source ${WORK_DIR}/example/nv12_round_trip.c)
file(WRITE ${source} "${example}")

if(WINDOWS)
  run(${CPACK} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
  file(GLOB zip ${WORK_DIR}/packages/*.zip)
  list(LENGTH zip n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one zip, found: ${zip}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK_DIR}/root RESULT_VARIABLE rc)
  file(GLOB top LIST_DIRECTORIES true ${WORK_DIR}/root/*)
  foreach(f bin/zorcc.dll bin/zorcore.dll lib/libzorcc.dll.a include/zorcc.h lib/cmake/zorcc/zorccConfig.cmake)
    if(NOT EXISTS ${top}/${f})
      message(FATAL_ERROR "the zip lacks ${f}")
    endif()
  endforeach()
  set(exe ${WORK_DIR}/example/nv12_round_trip.exe)
  run(${C_COMPILER} ${source} -I${top}/include -L${top}/lib -lzorcc -o ${exe})
  file(COPY ${top}/bin/zorcc.dll ${top}/bin/zorcore.dll DESTINATION ${WORK_DIR}/example)
  run(${WINE_RUN} ${exe})
else()
  run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)
  file(GLOB debs ${WORK_DIR}/packages/*.deb)
  list(LENGTH debs n)
  if(NOT n EQUAL 2)
    message(FATAL_ERROR "expected libzorcc1 and libzorcc-dev, found: ${debs}")
  endif()
  foreach(deb ${debs})
    run(dpkg-deb -x ${deb} ${WORK_DIR}/root)
  endforeach()
  set(usr ${WORK_DIR}/root/usr)
  # Built as the README prints it: cc <file> $(pkg-config --cflags --libs zorcc).
  set(ENV{PKG_CONFIG_PATH} ${usr}/lib/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs zorcc OUTPUT_VARIABLE flags RESULT_VARIABLE rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find zorcc in the unpacked libzorcc-dev")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(exe ${WORK_DIR}/example/nv12_round_trip)
  run(${C_COMPILER} ${source} ${flags} -o ${exe})
  set(ENV{LD_LIBRARY_PATH} ${usr}/lib)
  run(${exe})
  # And through the CMake package of the unpacked libzorcc-dev.
  file(WRITE ${WORK_DIR}/cmake_user/CMakeLists.txt
       "cmake_minimum_required(VERSION 3.25)\nproject(user C)\nfind_package(zorcc 1 REQUIRED)\n"
       "add_executable(nv12_round_trip ${source})\n"
       "target_link_libraries(nv12_round_trip PRIVATE zorcc::zorcc)\n")
  run(${CMAKE_COMMAND} -S ${WORK_DIR}/cmake_user -B ${WORK_DIR}/cmake_user/build -G Ninja
      -DCMAKE_PREFIX_PATH=${usr} -DCMAKE_C_COMPILER=${C_COMPILER})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake_user/build)
  run(${WORK_DIR}/cmake_user/build/nv12_round_trip)
endif()
