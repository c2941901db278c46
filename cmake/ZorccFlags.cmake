# Compiler and linker settings shared by the library, its tests and tools.

set(ZORCC_WARNINGS -Wall -Wextra -Wshadow -Wcast-align -Wundef -Werror)

# Library code: SIMD up to SSSE3 and nothing above it, no contraction of
# multiply-add pairs (results are bit-exact), hidden symbols, no exceptions.
function(zorcc_library_flags target)
  target_compile_options(${target} PRIVATE
    ${ZORCC_WARNINGS}
    -mssse3 -mno-sse4.1 -mno-sse4.2 -mno-avx -mno-popcnt
    -ffp-contract=off -fno-fast-math
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

function(zorcc_shared_library_flags target)
  if(WIN32)
    set_target_properties(${target} PROPERTIES PREFIX "")
    # Everything the library needs from the compiler's runtime is linked in,
    # so the DLL imports only system DLLs (and zorcore.dll).
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++
                        -Wl,--exclude-all-symbols)
  else()
    target_link_options(${target} PRIVATE -Wl,--as-needed -Wl,--exclude-libs,ALL)
    if(NOT ZORCC_SANITIZE)
      target_link_options(${target} PRIVATE -Wl,-z,defs)
    endif()
  endif()
endfunction()

# Test and tool code: same instruction set and floating-point rules.
function(zorcc_tool_flags target)
  target_compile_options(${target} PRIVATE ${ZORCC_WARNINGS} -mssse3 -ffp-contract=off)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
