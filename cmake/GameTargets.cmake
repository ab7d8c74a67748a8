# Helpers that give every library, test and benchmark the same shape.

# game_library(NAME [DRIVER] SOURCES ... DEPS ...): a layer or engine library whose
# headers are included by path from the source root ("engine/core/..."). A DRIVER
# library (a bot that plays the game for tests and benchmarks) is linked only by
# tests, benchmarks and development launchers; the layer check fails when another
# library or the game program links one.
function(game_library name)
  cmake_parse_arguments(ARG "DRIVER" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY GAME_LIBRARIES ${name})
  if(ARG_DRIVER)
    set_property(GLOBAL APPEND PROPERTY GAME_DRIVER_LIBRARIES ${name})
  endif()
endfunction()

# The libraries made by game_library that `target` links, directly or through others.
function(game_link_closure target libs out)
  set(linked)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(deps ${current} LINK_LIBRARIES)
    foreach(dep ${deps})
      if(dep IN_LIST libs AND NOT dep IN_LIST linked)
        list(APPEND linked ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  list(JOIN linked " " links)
  set(${out} "${links}" PARENT_SCOPE)
endfunction()

# game_write_layer_map(FILE [PROGRAMS ...]): writes what the layer check (tests/house)
# reads: the layer order (GAME_LAYERS), each library made by game_library with its
# folder and the libraries it links, directly or through others, the driver
# libraries, and each product program named with the libraries it links.
function(game_write_layer_map file)
  cmake_parse_arguments(ARG "" "" "PROGRAMS" ${ARGN})
  get_property(libs GLOBAL PROPERTY GAME_LIBRARIES)
  get_property(drivers GLOBAL PROPERTY GAME_DRIVER_LIBRARIES)
  list(JOIN GAME_LAYERS " " order)
  set(text "layers ${order}\n")
  foreach(lib ${libs})
    get_target_property(dir ${lib} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    game_link_closure(${lib} "${libs}" links)
    string(APPEND text "library ${lib} ${folder} ${links}\n")
  endforeach()
  list(JOIN drivers " " driverNames)
  string(APPEND text "drivers ${driverNames}\n")
  foreach(program ${ARG_PROGRAMS})
    get_target_property(dir ${program} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    game_link_closure(${program} "${libs}" links)
    string(APPEND text "program ${program} ${folder} ${links}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# game_test(NAME SOURCES ... DEPS ... [LABELS ...]): one GoogleTest program,
# each of its tests a CTest test.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The sanitizer build runs only the suites labelled "asan".
  if(GAME_ASAN AND NOT "asan" IN_LIST ARG_LABELS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  include(GoogleTest)
  # Discovery passes properties as a flat list, so several labels travel as one
  # ("core,asan"); ctest -L matches any part of it.
  list(JOIN ARG_LABELS "," labels)
  # A parameterised case is named by its suite's name generator alone, never by
  # the printed bytes of its parameter.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS "${labels}" ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  if("asan" IN_LIST ARG_LABELS)
    add_dependencies(asan_suites ${name})
  endif()
endfunction()

# game_bench(NAME SOURCES ... DEPS ...): one Google Benchmark program.
function(game_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GAME_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# game_subdirectories(): adds every direct subfolder that has a CMakeLists.txt,
# so that parallel work on separate folders never edits a shared list.
function(game_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
