# Shared build helpers for the project's modules and tests.

# lumo_add_gtest(<target> SOURCES ... [LIBS ...] [XVFB] [WM])
# One GoogleTest executable per module, each test case its own ctest entry.
# The common main gives every process its own per-user folders and a
# QApplication on the offscreen platform (XVFB: a real X server is expected;
# WM: as XVFB, labelled window-wm: the tests must hold under a window manager
# as well, which scripts/test checks in a second run under openbox).
function(lumo_add_gtest target)
  cmake_parse_arguments(ARG "XVFB;WM" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_WM)
    set(ARG_XVFB TRUE)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE lumo_testmain ${ARG_LIBS})
  set(env "LUMO_APP_DIR=${LUMO_APP_DIR}")
  if(NOT ARG_XVFB)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(labels "")
  if(ARG_WM)
    # One label (a discovered test takes no list): "-L window" still finds them.
    set(labels window-wm) # scripts/test runs these under Xvfb, then once more under openbox
  elseif(ARG_XVFB)
    set(labels window) # scripts/test runs these under Xvfb
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 LABELS "${labels}")
endfunction()

# lumo_add_two_heads_test(<target> SOURCES ... LIBS ...): a test executable run
# whole on two heads side by side (scripts/two-heads, which skips it where it
# cannot make them), labelled like the window-manager group: scripts/test runs
# it under Xvfb, then once more under openbox.
function(lumo_add_two_heads_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE lumo_testmain ${ARG_LIBS})
  add_test(NAME ${target} COMMAND ${PROJECT_SOURCE_DIR}/scripts/two-heads $<TARGET_FILE:${target}>)
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "LUMO_APP_DIR=${LUMO_APP_DIR}" TIMEOUT 300
    LABELS window-wm SKIP_RETURN_CODE 77)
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

# AUTOMOC under Ninja does not rerun when a globbed header is added after the
# first build, which leaves stale moc bundles and missing vtables. Each target's
# source list is kept in a file; when it changes, the autogen step's timestamp is
# removed, so that Ninja reruns the step (the list file alone is only an
# order-only dependency of that step). Called once at the end of the top-level
# file, over every folder.
function(lumo_autogen_tracks_sources dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(type STREQUAL "INTERFACE_LIBRARY" OR NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(list_file ${binary_dir}/${target}_sources.txt)
    set(known "")
    if(EXISTS ${list_file})
      file(READ ${list_file} known)
    endif()
    if(NOT known STREQUAL "${sources}")
      file(WRITE ${list_file} "${sources}")
      file(REMOVE ${binary_dir}/${target}_autogen/timestamp)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    lumo_autogen_tracks_sources(${subdir})
  endforeach()
endfunction()

# lumo_add_globbed_library(<target> <SHARED|STATIC|OBJECT> [EXCLUDE <regex>])
# A library of every source below the current folder.
function(lumo_add_globbed_library target type)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  lumo_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${target} ${type} ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# lumo_add_module_tests(<target> <library>): one test executable of the
# current folder's *.cpp.
function(lumo_add_module_tests target library)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  lumo_add_gtest(${target} SOURCES ${sources} LIBS ${library})
  # Helper programs and fixture plug-ins that the tests start or load.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/CMakeLists.txt)
    add_subdirectory(fixtures)
  endif()
endfunction()

# lumo_add_painted_kind_tests(<target> <library> <plug-in> [LIBS ...]): the
# module tests of a painted content kind. Its area units draw on the software
# device of the zonekit tests' fixtures; its plug-in tests copy the built
# library, named to them as LUMO_<PLUG-IN>, into a temporary plug-in folder.
function(lumo_add_painted_kind_tests target library plugin)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  lumo_add_module_tests(${target} ${library})
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/zonekit/AreaUnitFixtures.cpp
    ${CMAKE_SOURCE_DIR}/tests/zonekit/UploadProbe.cpp)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/zonekit)
  target_link_libraries(${target} PRIVATE lumo_d3d11_testhooks lumo_painted_kind_checks ${ARG_LIBS})
  string(TOUPPER ${plugin} name)
  target_compile_definitions(${target} PRIVATE LUMO_${name}="$<TARGET_FILE:${plugin}>")
  add_dependencies(${target} ${plugin})
endfunction()

# lumo_add_plugin(<name> [LIBS ...]): the content plug-in of the current folder,
# built as <name>.so in the plug-in folder, without the "lib" prefix (resource
# files and the resource library name the file so). GenericPlugin.h/.cpp and
# GenericPlugin.json make the plug-in entry; every other source goes into the
# static library <name>_core, which the plug-in and its tests link. Only Qt's
# entry points leave the library (hidden visibility). Without GenericPlugin files
# only the core library is built.
function(lumo_add_plugin name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  lumo_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  set(entry ${sources})
  list(FILTER entry INCLUDE REGEX "/GenericPlugin\\.(h|cpp)$")
  list(FILTER sources EXCLUDE REGEX "/GenericPlugin\\.(h|cpp)$")
  add_library(${name}_core STATIC ${sources})
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC Zonekit ${ARG_LIBS})
  # A kind whose plug-in object is still to come builds its core alone.
  if(NOT entry)
    return()
  endif()
  add_library(${name} MODULE ${entry} ${CMAKE_CURRENT_SOURCE_DIR}/GenericPlugin.json)
  target_link_libraries(${name} PRIVATE ${name}_core)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${LUMO_PLUGIN_DIR})
endfunction()

# lumo_add_catalogue(<target> <name>): the folder's translations/<name>_zh_CN.ts,
# compiled beside the program, where the language helper loads every catalogue of
# a language; <target> is built after it.
function(lumo_add_catalogue target name)
  find_package(Qt5 REQUIRED COMPONENTS LinguistTools)
  set(catalogue ${CMAKE_CURRENT_SOURCE_DIR}/translations/${name}_zh_CN.ts)
  set_source_files_properties(${catalogue} PROPERTIES OUTPUT_LOCATION ${LUMO_APP_DIR}/translations)
  qt5_add_translation(compiled ${catalogue})
  add_custom_target(${name}_translations ALL DEPENDS ${compiled})
  add_dependencies(${target} ${name}_translations)
endfunction()
