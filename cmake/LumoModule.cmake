# Shared build helpers for the project's modules and tests.

# lumo_add_gtest(<target> SOURCES ... [LIBS ...] [XVFB])
# One GoogleTest executable per module, each test case its own ctest entry.
# The common main gives every process its own per-user folders and a
# QApplication on the offscreen platform (XVFB: a real X server is expected).
function(lumo_add_gtest target)
  cmake_parse_arguments(ARG "XVFB" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE lumo_testmain ${ARG_LIBS})
  set(env "LUMO_APP_DIR=${LUMO_APP_DIR}")
  if(NOT ARG_XVFB)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# lumo_glob_sources(<var> <dir>...): the C++ sources, headers and forms of a module.
function(lumo_glob_sources var)
  set(patterns)
  foreach(dir ${ARGN})
    list(APPEND patterns ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  set(${var} ${files} PARENT_SCOPE)
endfunction()
