# The Debian packages, made by CPack from the install rules: "cadenzo", the
# desktop program with its icons, desktop entry and metainfo, and
# "cadenzo-site", the demo catalogue server, each from its install component.
# scripts/package builds them.

# What Debian asks of each package beside its program: the project's changelog
# and copyright in the package's documentation folder, and a manual page for
# the program, written in scdoc. The changelog and the pages are compressed as
# Debian wants them, at most and with no name or time inside (gzip -9n), and
# the pages carry the date of the changelog's newest entry, so that two builds
# of the same source give the same files.
find_program(CADENZO_SCDOC scdoc REQUIRED)
find_program(CADENZO_GZIP gzip REQUIRED)
find_program(CADENZO_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
set(_cadenzo_changelog ${PROJECT_SOURCE_DIR}/CHANGELOG)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_cadenzo_changelog})
foreach(_field Version Timestamp)
  execute_process(
    COMMAND ${CADENZO_PARSECHANGELOG} -l ${_cadenzo_changelog} -S ${_field}
    OUTPUT_VARIABLE _cadenzo_changelog_${_field} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT _cadenzo_changelog_Version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG's newest entry is version ${_cadenzo_changelog_Version}, "
                      "the project ${PROJECT_VERSION}: give the version an entry")
endif()

set(_cadenzo_docs ${PROJECT_BINARY_DIR}/docs)
add_custom_command(
  OUTPUT ${_cadenzo_docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${_cadenzo_changelog} ${_cadenzo_docs}/changelog
  COMMAND ${CADENZO_GZIP} -9nf ${_cadenzo_docs}/changelog
  DEPENDS ${_cadenzo_changelog}
  COMMENT "Compressing the changelog"
  VERBATIM)
set(_cadenzo_doc_files ${_cadenzo_docs}/changelog.gz)
foreach(_page cadenzo cadenzo-get cadenzo-site)
  set(_source ${PROJECT_SOURCE_DIR}/docs/${_page}.1.scd)
  add_custom_command(
    OUTPUT ${_cadenzo_docs}/${_page}.1.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${_cadenzo_changelog_Timestamp}
            sh -c "\"$0\" < \"$1\" > \"$2\"" ${CADENZO_SCDOC} ${_source} ${_cadenzo_docs}/${_page}.1
    COMMAND ${CADENZO_GZIP} -9nf ${_cadenzo_docs}/${_page}.1
    DEPENDS ${_source}
    COMMENT "Writing the manual page ${_page}(1)"
    VERBATIM)
  list(APPEND _cadenzo_doc_files ${_cadenzo_docs}/${_page}.1.gz)
endforeach()
add_custom_target(cadenzo_docs ALL DEPENDS ${_cadenzo_doc_files})

foreach(_component_package program:cadenzo site:cadenzo-site)
  string(REPLACE ":" ";" _component_package ${_component_package})
  list(GET _component_package 0 _component)
  list(GET _component_package 1 _package)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright ${_cadenzo_docs}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package} COMPONENT ${_component})
  install(FILES ${_cadenzo_docs}/${_package}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${_component})
endforeach()
# The console program ships with the window, on the same libraries.
install(FILES ${_cadenzo_docs}/cadenzo-get.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT program)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cadenzo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cadenzo developers")
# The project has no web home nor mail address of its own yet; example.org is
# the domain kept for that until it is published.
set(CPACK_PACKAGE_CONTACT "The Cadenzo developers <cadenzo@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://cadenzo.example.org/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program site)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# Both packages come from this one source, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE cadenzo)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME cadenzo)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "collects song download addresses from a music catalogue site
Cadenzo finds a singer by part of the name in a local singer index, then
fetches all of the singer's songs with their download addresses, or the
singer's albums and then the songs of one album, and saves a list as a small
HTML file of links. The singer index and the saved files live in
~/.local/share/cadenzo.
.
The console program cadenzo-get does the same for many singers or albums in
one run, writing lists that download managers read (a URL list, an aria2
input file, CSV, M3U, JSON lines), and keeps an archive so that a rerun
fetches only the songs it has not collected before.")

# Its window speaks Chinese; the shared libraries do not tell of a font for it.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")

set(CPACK_DEBIAN_SITE_PACKAGE_NAME cadenzo-site)
set(CPACK_DEBIAN_SITE_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SITE_DESCRIPTION
    "demo music catalogue site for Cadenzo
A small web server of invented singers, albums and songs in the shape Cadenzo
reads, for trying the program out, testing and benchmarks. It can write the
matching singer index into Cadenzo's folder.")
# A program built for the demo site finds nothing without it.
if(CADENZO_SITE_HOST STREQUAL "127.0.0.1:8377")
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS cadenzo-site)
endif()

include(CPack)
