# The Debian packages, made by CPack from the install rules: "cadenzo", the
# desktop program with its icons, desktop entry and metainfo, and
# "cadenzo-site", the demo catalogue server, each from its install component.
# scripts/package builds them.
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

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME cadenzo)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "collects song download addresses from a music catalogue site
Cadenzo finds a singer by part of the name in a local singer index, then
fetches all of the singer's songs with their download addresses, or the
singer's albums and then the songs of one album, and saves a list as a small
HTML file of links. The singer index and the saved files live in
~/.local/share/cadenzo.")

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
