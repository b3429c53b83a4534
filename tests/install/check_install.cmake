# Installs the build into a fresh prefix and checks that the programs, the
# site, the icons, the desktop entry, the metainfo, the manual pages and the
# copyright and changelog land where a desktop and man look for them.
# cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

foreach(program bin/cadenzo bin/cadenzo-get bin/cadenzo-site)
  if(NOT EXISTS ${PREFIX}/${program} OR IS_DIRECTORY ${PREFIX}/${program})
    message(FATAL_ERROR "${program} was not installed")
  endif()
endforeach()

# A PNG's header gives its width and height as 32-bit numbers at bytes 16 and 20.
foreach(size_and_hex 48:00000030 128:00000080 256:00000100)
  string(REPLACE ":" ";" size_and_hex ${size_and_hex})
  list(GET size_and_hex 0 size)
  list(GET size_and_hex 1 hex)
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/cadenzo.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "the ${size} px icon was not installed")
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a.*${hex}${hex}$")
    message(FATAL_ERROR "the ${size} px icon is no ${size} x ${size} PNG: ${header}")
  endif()
endforeach()

if(NOT EXISTS ${PREFIX}/share/metainfo/org.example.cadenzo.metainfo.xml)
  message(FATAL_ERROR "the AppStream metainfo was not installed")
endif()

foreach(document cadenzo/installed man/man1/cadenzo.1.gz man/man1/cadenzo-get.1.gz
        man/man1/cadenzo-site.1.gz
        doc/cadenzo/copyright doc/cadenzo/changelog.gz
        doc/cadenzo-site/copyright doc/cadenzo-site/changelog.gz)
  if(NOT EXISTS ${PREFIX}/share/${document})
    message(FATAL_ERROR "share/${document} was not installed")
  endif()
endforeach()

file(READ ${PREFIX}/share/applications/cadenzo.desktop entry)
# Patterns of whole lines; "." stands for the ";" a CMake list cannot hold.
foreach(line "Name=Cadenzo" "Name\\[zh_CN\\]=Cadenzo.+" "Exec=cadenzo" "Icon=cadenzo"
        "Categories=Network.AudioVideo.")
  if(NOT entry MATCHES "\n${line}\n")
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
