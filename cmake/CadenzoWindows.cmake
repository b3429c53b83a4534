# The Windows build: cross-built with cmake/windows/toolchain.cmake (see
# scripts/windows), its programs run under Wine when the build or a test runs
# them, and the DLLs they need shipped beside them.

enable_language(RC)
# windows.h leaves std::min and std::max alone, and brings no old Winsock.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
# MinGW's zlib, for libcurl and the test site, goes into the programs rather
# than beside them as one more DLL.
set(ZLIB_USE_STATIC_LIBS ON)
# A Windows program lies in its folder with its DLLs, not in bin/.
set(CMAKE_INSTALL_BINDIR .)

# The MinGW runtime the compiler links every program against.
set(CADENZO_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(found "${found}" REALPATH)
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "the compiler knows no ${dll}")
  endif()
  list(APPEND CADENZO_MINGW_RUNTIME_DLLS ${found})
endforeach()

set(CADENZO_WINEPREFIX ${PROJECT_BINARY_DIR}/wine CACHE PATH
    "The Wine prefix that runs the build's programs and tests")
set(folders ${CADENZO_WINDOWS_PREFIX}/bin)
foreach(dll IN LISTS CADENZO_MINGW_RUNTIME_DLLS)
  get_filename_component(folder ${dll} DIRECTORY)
  list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
list(TRANSFORM folders PREPEND "Z:")
string(JOIN ";" CADENZO_WINEPATH ${folders})
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/wine-run.in ${PROJECT_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
