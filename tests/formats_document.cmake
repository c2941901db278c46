# Checks docs/formats.md against the public header:
#  - every function the header declares is named in a table row of the
#    document;
#  - every function name in the document is one the header declares;
#  - a name followed by * is a pattern: some declared function must start
#    with it.
# Function names are the words zori<more>... and zorcc<Capital>...
# Arguments: HEADER, DOCUMENT.

set(failed FALSE)
macro(fail msg)
  message(SEND_ERROR "${msg}")
  set(failed TRUE)
endmacro()

# Names the header declares (comments removed first).
file(READ ${HEADER} _header)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _code "${_header}")
string(REGEX MATCHALL "ZORCC_API[^;(]*[ *](zori[A-Za-z0-9_]+|zorcc[A-Z][A-Za-z0-9_]*)[ \t\r\n]*\\(" _decls "${_code}")
set(declared)
foreach(d IN LISTS _decls)
  string(REGEX REPLACE ".*[ *]([A-Za-z0-9_]+)[ \t\r\n]*\\($" "\\1" name "${d}")
  list(APPEND declared ${name})
endforeach()
if(NOT declared)
  message(FATAL_ERROR "no declarations found in ${HEADER}")
endif()

# The document as a list of lines: characters that CMake lists treat
# specially are replaced first.
file(READ ${DOCUMENT} _doc)
string(REPLACE ";" "," _doc "${_doc}")
string(REPLACE "[" "(" _doc "${_doc}")
string(REPLACE "]" ")" _doc "${_doc}")
string(REPLACE "\\" "/" _doc "${_doc}")
string(REPLACE "\n" ";" _lines "${_doc}")

set(named)
set(tabled)
set(patterns)
foreach(line IN LISTS _lines)
  string(REGEX MATCHALL "(zori[A-Za-z0-9_]+|zorcc[A-Z][A-Za-z0-9_]*)\\*?" _words "${line}")
  foreach(w IN LISTS _words)
    if(w MATCHES "\\*$")
      string(REGEX REPLACE "\\*$" "" w "${w}")
      list(APPEND patterns ${w})
    else()
      list(APPEND named ${w})
      if(line MATCHES "^[ \t]*\\|")
        list(APPEND tabled ${w})
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES named)

set(unknown ${named})
list(REMOVE_ITEM unknown ${declared})
if(unknown)
  string(REPLACE ";" "\n  " unknown "${unknown}")
  fail("docs/formats.md names functions that include/zorcc.h does not declare:\n  ${unknown}")
endif()

set(missing ${declared})
if(tabled)
  list(REMOVE_ITEM missing ${tabled})
endif()
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  fail("include/zorcc.h declares functions that no table of docs/formats.md names:\n  ${missing}")
endif()

list(REMOVE_DUPLICATES patterns)
foreach(p IN LISTS patterns)
  set(_found FALSE)
  foreach(d IN LISTS declared)
    string(FIND "${d}" "${p}" _at)
    if(_at EQUAL 0)
      set(_found TRUE)
      break()
    endif()
  endforeach()
  if(NOT _found)
    fail("docs/formats.md has the pattern ${p}* that no declared function matches")
  endif()
endforeach()

list(LENGTH declared _n)
if(NOT failed)
  message(STATUS "docs/formats.md names all ${_n} functions of the header")
endif()
