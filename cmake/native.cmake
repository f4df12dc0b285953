# Everything that needs no window system, under AddressSanitizer and UndefinedBehaviorSanitizer.
option(RAMULET_SANITIZE "Build with ASan and UBSan" ON)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# The tests' build allows no warning; other compilers and optimisation levels (fuzzers, benchmarks) may warn.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-Werror)
endif()
if(RAMULET_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
# The HTML5 parser that reads pages for import-page, from Debian's libgumbo-dev.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)

ramulet_sources(PLATFORM_NATIVE_SOURCES platform/native)
add_library(platform STATIC ${PLATFORM_PORTABLE_SOURCES} ${PLATFORM_NATIVE_SOURCES})
target_include_directories(platform PUBLIC ${CMAKE_SOURCE_DIR})

ramulet_sources(MODULE_NATIVE_SOURCES extension/native)
add_library(ramulet_core STATIC ${MODULE_PORTABLE_SOURCES} ${MODULE_NATIVE_SOURCES})
target_link_libraries(ramulet_core PUBLIC platform)

# The inspection verbs as a library, so tests call them without a process.
ramulet_sources(INSPECT_SOURCES inspect inspect/native)
list(FILTER INSPECT_SOURCES EXCLUDE REGEX "/(InspectMain|ToolEntry)\\.cpp$")
add_library(ramulet_inspect STATIC ${INSPECT_SOURCES})
target_link_libraries(ramulet_inspect PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,ramulet_core>" nlohmann_json::nlohmann_json
    PkgConfig::GUMBO)
add_executable(ramulet-inspect ${CMAKE_SOURCE_DIR}/inspect/InspectMain.cpp
    ${CMAKE_SOURCE_DIR}/inspect/native/ToolEntry.cpp)
target_link_libraries(ramulet-inspect PRIVATE ramulet_inspect)

add_executable(portable_tests ${PORTABLE_TEST_SOURCES})
target_link_libraries(portable_tests PRIVATE ramulet_core GTest::gtest_main)
add_test(NAME portable_tests COMMAND portable_tests)
set_tests_properties(portable_tests PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")

# Tests against real references (an XML parser, the installed icon font): native only.
find_package(pugixml REQUIRED)
find_package(Freetype REQUIRED)
file(GLOB NATIVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/native/test_*.cpp)
add_executable(native_tests ${NATIVE_TEST_SOURCES})
# ramulet_inspect brings the whole module archive.
target_link_libraries(native_tests PRIVATE ramulet_inspect pugixml::pugixml
    Freetype::Freetype GTest::gtest_main)
target_compile_definitions(native_tests PRIVATE RAMULET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME native_tests COMMAND native_tests)
set_tests_properties(native_tests PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")

foreach(extra bench fuzz)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${extra}/CMakeLists.txt)
        add_subdirectory(${extra})
    endif()
endforeach()

# Includes run one way between the source folders.
add_test(NAME include_order COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/check-includes.py ${CMAKE_SOURCE_DIR})
