# The thread-sanitizer build (NAVORA_SANITIZE_THREADS): the scene layer's tests alone, in one
# executable linked with the platform layers only, so that the build stays small. Each test
# runs on its own, as in the default build.
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB NAVORA_SCENE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scene/*.cpp)
add_executable(navora_scene_tests ${NAVORA_SCENE_TEST_SOURCES})
target_include_directories(navora_scene_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(navora_scene_tests PRIVATE navora_platform_objects GTest::gtest GTest::gmock GTest::gtest_main)
navora_test_code(navora_scene_tests)
gtest_discover_tests(navora_scene_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX "SceneThreads."
  PROPERTIES ENVIRONMENT "NAVORA_TEST_DATA=${CMAKE_CURRENT_LIST_DIR}/data")
