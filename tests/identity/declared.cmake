# Writes the names the public header declares, for the table's completeness
# check and the fuzz target:
#  - OUT_EXPORTS: every exported function, as C string literals;
#  - OUT_STATUSES: every status code, as the header's enumerator names.
# Arguments: HEADER, OUT_EXPORTS, OUT_STATUSES.
file(READ ${HEADER} _header)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _code "${_header}")

string(REGEX MATCHALL "ZORCC_API[^;(]*[ *](zori[A-Za-z0-9_]+|zorccGetLibVersion)[ \t\r\n]*\\(" _decls "${_code}")
set(_exports "")
foreach(d IN LISTS _decls)
  string(REGEX REPLACE ".*[ *]([A-Za-z0-9_]+)[ \t\r\n]*\\($" "\\1" name "${d}")
  string(APPEND _exports "\"${name}\",\n")
endforeach()

string(REGEX MATCHALL "(^|[ \t\r\n{,])Status[A-Za-z0-9]+[ \t]*=[ \t]*-?[0-9]+" _enums "${_code}")
set(_statuses "")
foreach(s IN LISTS _enums)
  string(REGEX REPLACE ".*(Status[A-Za-z0-9]+).*" "\\1" name "${s}")
  string(APPEND _statuses "${name},\n")
endforeach()
if(_exports STREQUAL "" OR _statuses STREQUAL "")
  message(FATAL_ERROR "no exports or no status codes found in ${HEADER}")
endif()

# Rewritten only when the lists change, so that nothing rebuilds for a comment.
foreach(pair "OUT_EXPORTS;_exports" "OUT_STATUSES;_statuses")
  list(GET pair 0 _out)
  list(GET pair 1 _text)
  set(_old "")
  if(EXISTS ${${_out}})
    file(READ ${${_out}} _old)
  endif()
  if(NOT _old STREQUAL "${${_text}}")
    file(WRITE ${${_out}} "${${_text}}")
  endif()
endforeach()
