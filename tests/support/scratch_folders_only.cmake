# Fails when a test makes a temporary folder or file other than through
# scratch_folder.h: names made any other way have let two test processes run
# side by side share a folder, and one delete it under the other.
# cmake -DTESTS_DIR=... -P scratch_folders_only.cmake
file(GLOB_RECURSE sources ${TESTS_DIR}/*.cpp ${TESTS_DIR}/*.h)
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "/support/scratch_folder\\.h$")
    continue()
  endif()
  file(STRINGS ${source} lines
       REGEX "temp_directory_path|QTemporaryDir|QTemporaryFile|mkdtemp|mkstemp|tmpnam")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND offenders "${source}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "make scratch folders with ScratchFolder (tests/support/scratch_folder.h):\n${report}")
endif()
