# Helpers that give every src/ folder one static library and every tests/ folder one test binary.
include_guard(GLOBAL)

# lumatype_library(<name> [DIR folder] [FLAT] [DEPS targets...])
# Builds lumatype_<name> from every .cpp below src/<folder> (folder defaults to the name; FLAT
# takes only the folder's own files, not its subfolders'). Headers are included as "<folder>/X.h".
function(lumatype_library name)
  cmake_parse_arguments(ARG "FLAT" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${name})
  endif()
  if(ARG_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${ARG_DIR}/*.cpp)
  endif()
  set(target lumatype_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lumatype_tests(<folder> LIBS targets...)
# Builds test_<folder> from every .cpp in tests/<folder> and registers its cases with CTest,
# labelled by the folder. Tests find their inputs through the compile definitions below.
function(lumatype_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} lumatype_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  add_dependencies(${target} lumatype_data)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${folder} ENVIRONMENT "LUMATYPE_DATA=${LUMATYPE_DATA_DIR}/")
endfunction()
