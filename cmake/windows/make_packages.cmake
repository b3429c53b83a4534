# Stages the component "program" of a Windows build, strips every program and
# DLL of it, and makes from the same files
# - Cadenzo-VERSION-win64.exe, the setup program (installer.nsi), and
# - Cadenzo-VERSION-win64-portable.zip, one folder Cadenzo-VERSION that works
#   where it is unpacked, with a .cmd that starts the demo site.
# cmake -DBUILD_DIR=... -DVERSION=... -DSOURCE_DIR=... -DMAKENSIS=... -DSTRIP=...
#       -DICON=... -P make_packages.cmake
set(stage ${BUILD_DIR}/packages/stage)
set(portable ${BUILD_DIR}/packages/Cadenzo-${VERSION})
set(setup ${BUILD_DIR}/Cadenzo-${VERSION}-win64.exe)
set(zip ${BUILD_DIR}/Cadenzo-${VERSION}-win64-portable.zip)

file(REMOVE_RECURSE ${BUILD_DIR}/packages)
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component program --prefix ${stage}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# Debian's MinGW runtime and the libraries carry their symbols: most of their
# size, of no use to a user.
file(GLOB_RECURSE binaries LIST_DIRECTORIES false ${stage}/*.exe ${stage}/*.dll)
execute_process(COMMAND ${STRIP} --strip-unneeded ${binaries} COMMAND_ERROR_IS_FATAL ANY)

# The installer's File commands and the uninstaller's Delete commands for the
# same files, folder by folder; the uninstaller leaves whatever else the user
# put there.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install_commands "")
set(uninstall_commands "")
set(folders "")
set(size 0)
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(folder)
    string(APPEND install_commands "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
  else()
    string(APPEND install_commands "SetOutPath \"$INSTDIR\"\n")
  endif()
  string(APPEND install_commands "File \"${stage}/${file}\"\n")
  string(APPEND uninstall_commands "Delete \"$INSTDIR\\${windows_file}\"\n")
  if(folder)
    list(APPEND folders "${windows_folder}")
  endif()
  file(SIZE ${stage}/${file} bytes)
  math(EXPR size "${size} + ${bytes}")
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  string(APPEND uninstall_commands "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
string(APPEND install_commands "SetOutPath \"$INSTDIR\"\n")
file(WRITE ${BUILD_DIR}/packages/files.nsh "${install_commands}")
file(WRITE ${BUILD_DIR}/packages/unfiles.nsh "${uninstall_commands}")
math(EXPR size_kb "(${size} + 1023) / 1024")

execute_process(
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${VERSION} -DOUTFILE=${setup}
          -DICON=${ICON} -DLICENSE=${SOURCE_DIR}/LICENSE
          -DFILES=${BUILD_DIR}/packages/files.nsh -DUNFILES=${BUILD_DIR}/packages/unfiles.nsh
          -DSIZE_KB=${size_kb} ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
  COMMAND_ERROR_IS_FATAL ANY)

# The portable copy carries no installed mark, so it works in its own folder.
file(COPY ${stage}/ DESTINATION ${portable})
file(COPY ${CMAKE_CURRENT_LIST_DIR}/demo-site.cmd DESTINATION ${portable})
file(REMOVE ${zip})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Cadenzo-${VERSION}
  WORKING_DIRECTORY ${BUILD_DIR}/packages COMMAND_ERROR_IS_FATAL ANY)

foreach(package ${setup} ${zip})
  file(SIZE ${package} bytes)
  math(EXPR megabytes "(${bytes} + 524288) / 1048576")
  message(STATUS "${package}: ${megabytes} MB")
endforeach()
math(EXPR megabytes "(${size} + 524288) / 1048576")
message(STATUS "installed: ${megabytes} MB")
