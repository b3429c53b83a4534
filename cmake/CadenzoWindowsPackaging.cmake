# What a Windows user gets: the install rules of the component "program"
# (cadenzo.exe, cadenzo-get.exe, the demo site, the DLLs and Qt plugins they
# load, the licence and the third-party notices, in one folder as a Windows
# program is laid out), and the target windows_packages, which stages them and
# makes the setup program and the portable zip from them
# (windows/make_packages.cmake).
# scripts/windows makes both.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
set(CADENZO_QT_DLLS Qt6::Core Qt6::Gui Qt6::Widgets)
foreach(qt_library IN LISTS CADENZO_QT_DLLS)
  install(FILES $<TARGET_FILE:${qt_library}> DESTINATION . COMPONENT program)
endforeach()
# Qt looks for its plugins in folders named for their kind beside the program.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms
        COMPONENT program)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles COMPONENT program)
file(GLOB CADENZO_ICU_DLLS ${CADENZO_WINDOWS_PREFIX}/bin/icuuc*.dll
     ${CADENZO_WINDOWS_PREFIX}/bin/icuin*.dll ${CADENZO_WINDOWS_PREFIX}/bin/icudt*.dll)
install(FILES ${CADENZO_ICU_DLLS} ${CADENZO_MINGW_RUNTIME_DLLS} DESTINATION . COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT program)

# The notices name each library shipped, its licence and the Debian source
# package it was built from, followed by what Debian's packaging of it says of
# its copyright and licences.
set(CADENZO_NOTICES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
add_custom_command(
  OUTPUT ${CADENZO_NOTICES}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${CADENZO_NOTICES}
          -DLIBRARIES=${CMAKE_CURRENT_LIST_DIR}/windows/third_party.txt
          -P ${CMAKE_CURRENT_LIST_DIR}/windows/third_party_notices.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/windows/third_party.txt
          ${CMAKE_CURRENT_LIST_DIR}/windows/third_party_notices.cmake
  COMMENT "Writing the third-party notices")
add_custom_target(cadenzo_notices ALL DEPENDS ${CADENZO_NOTICES})
install(FILES ${CADENZO_NOTICES} DESTINATION . COMPONENT program)

find_program(CADENZO_MAKENSIS makensis REQUIRED)
add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DMAKENSIS=${CADENZO_MAKENSIS}
          -DSTRIP=${CMAKE_STRIP} -DICON=$<TARGET_PROPERTY:cadenzo_icon,CADENZO_ICON_FILE>
          -P ${CMAKE_CURRENT_LIST_DIR}/windows/make_packages.cmake
  DEPENDS cadenzo cadenzo-get cadenzo-site cadenzo_icon cadenzo_notices
  COMMENT "Making the setup program and the portable zip"
  VERBATIM)
