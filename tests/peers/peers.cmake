# The peer libraries of the cross-checks and side-by-side benchmarks:
# Debian's libyuv (no pkg-config file, so found by header and library name)
# and OpenCV's core and imgproc modules.
function(zorcc_link_peers target)
  find_path(ZORCC_LIBYUV_INCLUDE_DIR libyuv.h REQUIRED)
  find_library(ZORCC_LIBYUV_LIBRARY yuv REQUIRED)
  find_package(OpenCV REQUIRED COMPONENTS core imgproc)
  target_include_directories(${target} SYSTEM PRIVATE ${ZORCC_LIBYUV_INCLUDE_DIR} ${OpenCV_INCLUDE_DIRS})
  target_link_libraries(${target} PRIVATE ${ZORCC_LIBYUV_LIBRARY} opencv_core opencv_imgproc)
endfunction()

# LibRaw (Debian's libraw-dev), for the demosaicing cross-check only.
function(zorcc_link_libraw target)
  find_path(ZORCC_LIBRAW_INCLUDE_DIR libraw/libraw.h REQUIRED)
  find_library(ZORCC_LIBRAW_LIBRARY raw REQUIRED)
  target_include_directories(${target} SYSTEM PRIVATE ${ZORCC_LIBRAW_INCLUDE_DIR})
  target_link_libraries(${target} PRIVATE ${ZORCC_LIBRAW_LIBRARY})
endfunction()
