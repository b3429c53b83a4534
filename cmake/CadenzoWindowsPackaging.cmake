# The Windows setup program, made by CPack's NSIS generator from the install
# rules of the component "program": cadenzo.exe with the DLLs and Qt plugins
# it loads, in one folder, as a Windows program is laid out. scripts/windows
# makes it.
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

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Cadenzo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cadenzo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "从音乐目录网站收集歌曲下载地址")
set(CPACK_PACKAGE_FILE_NAME Cadenzo-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Cadenzo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Cadenzo)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Cadenzo;program;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Cadenzo)
set(CPACK_NSIS_DISPLAY_NAME Cadenzo)
set(CPACK_NSIS_MUI_ICON ${CADENZO_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${CADENZO_WINDOWS_ICON})
# The icon of the entry in the system's list of programs.
set(CPACK_NSIS_INSTALLED_ICON_NAME cadenzo.exe)
# The Start-menu entry "Cadenzo", for the program beside the uninstaller.
set(CPACK_PACKAGE_EXECUTABLES cadenzo Cadenzo)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit Unicode installer, for a 64-bit program, reading its script as the
# UTF-8 CPack writes: its Chinese text shows on every Windows, whatever its
# ANSI code page. CPack's script has no line of its own for the target; its
# defines come early enough.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

include(CPack)
