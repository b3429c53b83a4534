# Writes the third-party notices of the Windows program: for each library of
# LIBRARIES (third_party.txt), its name, where it is, its licence and the
# Debian source package and version it was built from; then the copyright
# file of Debian's packaging of each, and the LGPL's text, which Qt's asks to
# be given.
# cmake -DLIBRARIES=third_party.txt -DOUTPUT=THIRD-PARTY-NOTICES.txt -P third_party_notices.cmake
file(STRINGS ${LIBRARIES} lines REGEX "^[^#]")
set(summary "")
set(texts "")
foreach(line IN LISTS lines)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 where)
  list(GET fields 2 licence)
  list(GET fields 3 source)
  list(GET fields 4 package)
  execute_process(COMMAND apt-cache showsrc ${source} OUTPUT_VARIABLE record)
  string(REGEX MATCHALL "\nVersion: [^\n]+" versions "\n${record}")
  list(SORT versions COMPARE NATURAL ORDER DESCENDING)
  list(GET versions 0 version)
  string(REPLACE "\nVersion: " "" version "${version}")
  string(APPEND summary "${name}\n  in: ${where}\n  licence: ${licence}\n"
         "  source: the Debian source package ${source}, version ${version}\n"
         "  (apt-get source ${source}=${version}, or https://sources.debian.org/src/${source}/)\n\n")
  if(NOT package STREQUAL "-")
    file(READ /usr/share/doc/${package}/copyright copyright)
    string(APPEND texts "\n==== ${name}: the copyright file of Debian's ${package} ====\n\n"
           "${copyright}")
  endif()
endforeach()
file(READ /usr/share/common-licenses/LGPL-3 lgpl)
file(WRITE ${OUTPUT}
     "Cadenzo is free software under the GNU General Public License, version 3 or\n"
     "later (LICENSE.txt). It is built with the following libraries of others,\n"
     "shipped beside it or compiled into its programs, each under its own licence.\n\n"
     "${summary}${texts}\n==== The GNU Lesser General Public License, version 3 ====\n\n${lgpl}")
