# How the test executables are compiled and registered.
#
# navora_test_code(target): the tests' own code is compiled lightly (-O1 -g1), since the library
# they test keeps its preset's optimisation. Not lighter: a test file unoptimised compiles in a
# third of the time under the sanitizers, but its copies of the library's inline functions are
# unoptimised too, and the linker may keep those for the library as well (a pick test ran 11x
# slower). The coverage instrumentation the fuzz targets need stays out of the tests.
#
# navora_add_process_tests(target NAME name SHARDS n [ENVIRONMENT ...]): under the sanitizers a
# process start costs a third of a second, so the suite runs as a few processes, each a shard
# of it (GoogleTest's own sharding), which CTest runs side by side; elsewhere every test is a
# test of its own.
function(navora_test_code target)
  target_compile_options(${target} PRIVATE -O1 -g1)
  if(NAVORA_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

function(navora_add_process_tests target)
  cmake_parse_arguments(ARG "" "NAME;SHARDS;PREFIX" "ENVIRONMENT" ${ARGN})
  if(NAVORA_SANITIZE OR NAVORA_SANITIZE_THREADS)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${ARG_NAME}.shard${shard} COMMAND ${target})
      set_tests_properties(${ARG_NAME}.shard${shard} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard};${ARG_ENVIRONMENT}")
    endforeach()
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX "${ARG_PREFIX}"
      PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# navora_unity_groups(target): the test files of each folder are compiled together, up to
# eight at a time in name order (CMake's unity build in its group mode), which builds the suite
# in about half the processor time: most of a test file's compile time goes to the headers it
# shares with its neighbours. Names at namespace scope of a test file (its anonymous namespace
# included) must therefore differ from those of the other files of its folder. A new file
# changes only its own folder's groups. NAVORA_UNITY_TESTS=OFF compiles every file alone.
option(NAVORA_UNITY_TESTS "Compile the test files of a folder together" ON)
function(navora_unity_groups target)
  if(NOT NAVORA_UNITY_TESTS)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  foreach(src ${sources})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR group "${count_${key}} / 8")
    math(EXPR count_${key} "${count_${key}} + 1")
    get_filename_component(folder ${dir} NAME)
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${folder}_${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
