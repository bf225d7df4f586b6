# Common settings for Quillet's own targets: warnings and sanitizers.
# Qt and other third-party headers come in through imported targets and so
# are treated as system headers; warnings apply to our code only.

function(quillet_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
  if(QUILLET_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(QUILLET_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# quillet_library(NAME SOURCES ... LIBS ...): a static library of one folder.
function(quillet_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  quillet_target_options(${name})
endfunction()

# quillet_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, its
# cases registered with CTest. The shared main sets the offscreen platform.
function(quillet_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE quillet_testmain ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUILLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUILLET_BINARY_DIR="${PROJECT_BINARY_DIR}")
  quillet_target_options(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quillet_bench(NAME SOURCES ... LIBS ... [ONE FILTER]): one Google Benchmark
# program, with the shared main (bench/support) and the tests' stand-in
# window. With the tests on, a test runs it once, the marks FILTER names
# (by default none, only the listing), and wants it to end with status 0.
function(quillet_bench name)
  cmake_parse_arguments(ARG "" "ONE" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(NOT TARGET quillet_benchmain)
    add_library(quillet_benchmain STATIC ${PROJECT_SOURCE_DIR}/bench/support/benchmain.cpp)
    target_link_libraries(quillet_benchmain PUBLIC Qt6::Widgets benchmark::benchmark)
    target_include_directories(quillet_benchmain PUBLIC ${PROJECT_SOURCE_DIR}/tests/support
      ${PROJECT_SOURCE_DIR}/bench/support)
    quillet_target_options(quillet_benchmain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quillet_benchmain)
  quillet_target_options(${name})
  if(QUILLET_TESTS)
    if(ARG_ONE)
      set(run --benchmark_filter=${ARG_ONE})
    else()
      set(run --benchmark_list_tests)
    endif()
    add_test(NAME ${name}_ends_well COMMAND ${name} ${run})
    set_tests_properties(${name}_ends_well PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# quillet_runner_test(NAME SOURCES ...): end-to-end tests that run the
# program's headless runner as a process (tests/support/runquillet.h).
function(quillet_runner_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE quillet_testmain Qt6::Core GTest::gtest ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QUILLET_EXE="$<TARGET_FILE:quillet>"
    QUILLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  quillet_target_options(${name})
  add_dependencies(${name} quillet)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
