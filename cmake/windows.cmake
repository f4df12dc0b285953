# The product: the class library DLL, the module Ramulet.ukvx, the reference host, and tests run under Wine.
enable_language(RC)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
add_compile_definitions(UNICODE _UNICODE)
# The compiler's runtime (libstdc++, libgcc, winpthread) is linked into every binary: a module loaded by a host
# in another folder, beside other programs' plug-ins, finds nothing of it to borrow or to mistake for its own.
add_link_options(-static)

# nlohmann/json is header-only; expose just its folder, not the host system's include tree.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/third_party)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/third_party/nlohmann SYMBOLIC)

ramulet_sources(PLATFORM_WIN_SOURCES platform/win)
add_library(platform SHARED ${PLATFORM_PORTABLE_SOURCES} ${PLATFORM_WIN_SOURCES} ${CMAKE_SOURCE_DIR}/platform/win/Platform.rc)
# Every binary's version resource comes from one script and one version.
set(VERSION_RESOURCE ${CMAKE_SOURCE_DIR}/platform/win/VersionInfo.rc ${CMAKE_SOURCE_DIR}/platform/win/Version.h)
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/win/Platform.rc PROPERTIES OBJECT_DEPENDS "${VERSION_RESOURCE}")
target_include_directories(platform PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(platform PUBLIC PLATFORM_SHARED PRIVATE PLATFORM_BUILDING)
target_link_libraries(platform PUBLIC user32 gdi32 comctl32 comdlg32 shell32 shlwapi advapi32 uxtheme)
set_target_properties(platform PROPERTIES PREFIX "")

# The module's code once as objects: linked into Ramulet.ukvx and into the tests that need its internals.
ramulet_sources(MODULE_WIN_SOURCES extension/win preview/win ui)
add_library(ramulet_objects OBJECT ${MODULE_PORTABLE_SOURCES} ${MODULE_WIN_SOURCES})
target_link_libraries(ramulet_objects PUBLIC platform)
target_compile_definitions(ramulet_objects PRIVATE _AFXEXT)

# The icons are drawn as text in resources/icons/ and made into .ico files for the resource compiler.
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
file(GLOB ICON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/icons/*.txt)
set(ICON_FILES)
foreach(source ${ICON_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    list(APPEND ICON_FILES ${ICON_DIR}/${name}.ico)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/make-icons.py ${ICON_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-icons.py ${ICON_SOURCES}
    COMMENT "Making the module's icons")
# The icon font comes from the npm package that the published pages take it from, renamed to the family the
# module asks for (kIconFontFamily), so that no installed font of the published family stands in for it.
set(ICON_FONT_SOURCE ${CMAKE_SOURCE_DIR}/node_modules/font-awesome/fonts/fontawesome-webfont.ttf)
file(STRINGS ${CMAKE_SOURCE_DIR}/preview/win/IconFont.h ICON_FONT_FAMILY REGEX "kIconFontFamily\\[\\] = u\"")
string(REGEX REPLACE ".*u\"([^\"]+)\".*" "\\1" ICON_FONT_FAMILY "${ICON_FONT_FAMILY}")
set(ICON_FONT_DIR ${CMAKE_BINARY_DIR}/icon-font-resource)
set(ICON_FONT_FILE ${ICON_FONT_DIR}/icon-font.ttf)
add_custom_command(OUTPUT ${ICON_FONT_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_FONT_DIR}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/make-icon-font.py ${ICON_FONT_SOURCE} ${ICON_FONT_FILE} ${ICON_FONT_FAMILY}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-icon-font.py ${ICON_FONT_SOURCE} ${CMAKE_SOURCE_DIR}/preview/win/IconFont.h
    COMMENT "Renaming the icon font to ${ICON_FONT_FAMILY}")
set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/Ramulet.rc PROPERTIES
    OBJECT_DEPENDS "${ICON_FILES};${CMAKE_SOURCE_DIR}/resources/resource.h;${CMAKE_SOURCE_DIR}/resources/toolbar.bmp;${ICON_FONT_FILE};${VERSION_RESOURCE}"
    INCLUDE_DIRECTORIES "${ICON_DIR};${ICON_FONT_DIR}")

add_library(Ramulet SHARED $<TARGET_OBJECTS:ramulet_objects> ${CMAKE_SOURCE_DIR}/resources/Ramulet.rc)
target_link_libraries(Ramulet PRIVATE platform)
set_target_properties(Ramulet PROPERTIES PREFIX "" SUFFIX ".ukvx")
target_link_options(Ramulet PRIVATE -Wl,--exclude-all-symbols)

# The host's code as a library, so that tests can use its writers too.
ramulet_sources(HOST_SOURCES host/commandline host/common host/editor host/files host/module host/publish host/tool)
# The two programs' entries and what they share around the command line (their application object) are
# theirs alone: a test program that links the host's code has an application object of its own.
list(FILTER HOST_SOURCES EXCLUDE REGEX "/(HostMain|EditorMain|HostProgram)\\.cpp$")
add_library(host_code STATIC ${HOST_SOURCES})
target_include_directories(host_code PUBLIC ${CMAKE_BINARY_DIR}/third_party)
target_link_libraries(host_code PUBLIC platform ole32 windowscodecs bcrypt)
add_executable(corvane-host ${CMAKE_SOURCE_DIR}/host/commandline/HostMain.cpp
    ${CMAKE_SOURCE_DIR}/host/commandline/HostProgram.cpp ${CMAKE_SOURCE_DIR}/host/resources/Host.rc)
# The editor as a window program, for shortcuts and Explorer: no console opens behind it.
add_executable(corvane-editor WIN32 ${CMAKE_SOURCE_DIR}/host/commandline/EditorMain.cpp
    ${CMAKE_SOURCE_DIR}/host/commandline/HostProgram.cpp ${CMAKE_SOURCE_DIR}/host/resources/Editor.rc)
set(HOST_ICON_DIR ${CMAKE_BINARY_DIR}/host-icon)
add_custom_command(OUTPUT ${HOST_ICON_DIR}/corvane-host.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HOST_ICON_DIR}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/make-host-icon.py ${HOST_ICON_DIR}/corvane-host.ico
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-host-icon.py
    COMMENT "Drawing the host's icon")
set_source_files_properties(${CMAKE_SOURCE_DIR}/host/resources/Host.rc ${CMAKE_SOURCE_DIR}/host/resources/Editor.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/host/resources/HostShared.rc;${CMAKE_SOURCE_DIR}/host/resources/HostResource.h;${CMAKE_SOURCE_DIR}/host/resources/corvane-host.manifest;${HOST_ICON_DIR}/corvane-host.ico;${VERSION_RESOURCE}"
    INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/host/resources;${HOST_ICON_DIR}")
foreach(program corvane-host corvane-editor)
    target_link_libraries(${program} PRIVATE host_code)
    target_link_options(${program} PRIVATE -municode)
    add_dependencies(${program} Ramulet)
endforeach()
target_link_libraries(corvane-editor PRIVATE shell32)
add_dependencies(corvane-host corvane-editor)

# The HTML5 parser that the tool reads pages with, from Debian's source package of the libgumbo-dev that the
# native build links (tools/setup.sh unpacks it into build/third_party).
set(GUMBO_SOURCE_DIR ${CMAKE_SOURCE_DIR}/build/third_party/gumbo-parser-0.10.1/src)
file(GLOB GUMBO_SOURCES ${GUMBO_SOURCE_DIR}/*.c)
if(NOT GUMBO_SOURCES)
    message(FATAL_ERROR "gumbo's sources are missing from ${GUMBO_SOURCE_DIR}: run tools/setup.sh")
endif()
add_library(gumbo STATIC ${GUMBO_SOURCES})
# Its public headers alone, as the native build sees them; its other headers have common names.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/third_party/gumbo)
foreach(header gumbo.h tag_enum.h)
    file(CREATE_LINK ${GUMBO_SOURCE_DIR}/${header} ${CMAKE_BINARY_DIR}/third_party/gumbo/${header} SYMBOLIC)
endforeach()
target_include_directories(gumbo SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/third_party/gumbo)
set_target_properties(gumbo PROPERTIES C_STANDARD 99)
target_compile_options(gumbo PRIVATE -w)

# The module's tool for Windows, beside the host: the editor has it make the items it adds from the site,
# so that records are written by the module's own code alone. It takes the module's code without windows.
ramulet_sources(TOOL_WIN_SOURCES inspect inspect/win)
add_executable(ramulet-inspect ${TOOL_WIN_SOURCES} ${MODULE_PORTABLE_SOURCES}
    ${CMAKE_SOURCE_DIR}/extension/native/WindowlessSlots.cpp ${CMAKE_SOURCE_DIR}/inspect/win/Tool.rc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/inspect/win/Tool.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/inspect/win/ramulet-inspect.manifest;${VERSION_RESOURCE}" INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/inspect/win)
target_include_directories(ramulet-inspect PRIVATE ${CMAKE_BINARY_DIR}/third_party)
target_link_libraries(ramulet-inspect PRIVATE platform gumbo)
target_link_options(ramulet-inspect PRIVATE -municode)
add_dependencies(corvane-host ramulet-inspect)

# GoogleTest from Debian's sources, built for Windows.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Wine's environment for a test in a prefix: Wine's own output off, no .NET or Gecko installation asked for,
# then what the test adds (NAME=value each).
function(ramulet_wine_environment out prefix)
    set(${out} WINEPREFIX=${prefix} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${ARGN} PARENT_SCOPE)
endfunction()

# A GoogleTest program run under Wine in a prefix, after the LAUNCHER's words when given, with a filter and the
# ENVIRONMENT's additions. A run that finds no test fails: a filter that matches nothing would otherwise pass.
# Each test's TIMEOUT is far above its time on a busy machine of two cores: it ends a hang, it measures nothing.
function(ramulet_gtest name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;PREFIX;FILTER;TIMEOUT" "LAUNCHER;ENVIRONMENT")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 600)
    endif()
    ramulet_wine_environment(environment ${arg_PREFIX} ${arg_ENVIRONMENT})
    add_test(NAME ${name} COMMAND ${arg_LAUNCHER} wine $<TARGET_FILE:${arg_PROGRAM}> --gtest_filter=${arg_FILTER})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${arg_TIMEOUT}
        FAIL_REGULAR_EXPRESSION "Running 0 tests from")
endfunction()

# The suites the sources define (TEST, TEST_F, TEST_P) whose names match the expression, each once, in the
# order first met; the sources are read again when they change.
function(ramulet_test_suites out expression)
    set(suites)
    foreach(source ${ARGN})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P)\\([A-Za-z0-9_]+,")
        foreach(line ${lines})
            string(REGEX REPLACE "^TEST[_FP]*\\(([A-Za-z0-9_]+),.*" "\\1" suite "${line}")
            if(suite MATCHES "${expression}")
                list(APPEND suites ${suite})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    set(${out} ${suites} PARENT_SCOPE)
endfunction()

# A GoogleTest filter for whole suites.
function(ramulet_suite_filter out)
    set(patterns ${ARGN})
    list(TRANSFORM patterns APPEND ".*")
    list(JOIN patterns ":" filter)
    set(${out} ${filter} PARENT_SCOPE)
endfunction()

set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
ramulet_wine_environment(WINE_ENV ${WINE_PREFIX} DISPLAY=)
add_test(NAME wine_prefix COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

# Windows of two test programs on one Wine desktop take the focus from each other: tests that open windows
# hold the prefix's desktop (wine_desktop), or the X11 prefix (wine_x11), one at a time; the host's verbs open
# none and run beside them.
set(WINDOWLESS_TEST_FOLDERS host inspect)

# One test per test folder of a program (tests/FOLDER/win/), so that ctest runs them side by side; the suites
# of one folder share what they set up (registry keys, files beside the program) and run in one process. The
# suites are read from the sources; a last test runs whatever that reading missed (none, as a rule: it alone may
# find no test), and the screenshots, which need an X server, run elsewhere.
function(ramulet_wine_test_folders target)
    set(folders)
    set(all_suites Screenshot)
    foreach(source ${ARGN})
        if(NOT source MATCHES "/tests/([^/]+)/win/[^/]+\\.cpp$")
            continue()
        endif()
        set(folder ${CMAKE_MATCH_1})
        ramulet_test_suites(suites "^(Screenshot)?$|." ${source})
        list(REMOVE_ITEM suites Screenshot)
        list(APPEND suites_${folder} ${suites})
        list(APPEND all_suites ${suites})
        if(suites)
            list(APPEND folders ${folder})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder ${folders})
        list(REMOVE_DUPLICATES suites_${folder})
        ramulet_suite_filter(filter ${suites_${folder}})
        ramulet_gtest(${target}.${folder} PROGRAM ${target} PREFIX ${WINE_PREFIX} FILTER ${filter} ENVIRONMENT DISPLAY=)
        set_tests_properties(${target}.${folder} PROPERTIES FIXTURES_REQUIRED wine)
        if(NOT folder IN_LIST WINDOWLESS_TEST_FOLDERS)
            set_tests_properties(${target}.${folder} PROPERTIES RESOURCE_LOCK wine_desktop)
        endif()
    endforeach()
    ramulet_suite_filter(filter ${all_suites})
    add_test(NAME ${target}.rest COMMAND wine $<TARGET_FILE:${target}> --gtest_filter=-${filter})
    set_tests_properties(${target}.rest PROPERTIES ENVIRONMENT "${WINE_ENV}" FIXTURES_REQUIRED wine TIMEOUT 600
        RESOURCE_LOCK wine_desktop)
endfunction()

add_executable(portable_tests ${PORTABLE_TEST_SOURCES} $<TARGET_OBJECTS:ramulet_objects>)
target_link_libraries(portable_tests PRIVATE platform gtest_main)
ramulet_gtest(portable_tests PROGRAM portable_tests PREFIX ${WINE_PREFIX} FILTER * ENVIRONMENT DISPLAY=)
set_tests_properties(portable_tests PROPERTIES FIXTURES_REQUIRED wine)

# Tests that need Windows, with their helpers (the dialog driver) and the test dialogs' resource scripts,
# and the host's code: the screenshots and the icon test keep their pictures through its PNG writer.
file(GLOB WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/win/*.cpp ${CMAKE_SOURCE_DIR}/tests/*/win/*.rc)
# The module's dialogs and controls are not exported; their tests have a program of their own (below).
list(FILTER WINDOWS_TEST_SOURCES EXCLUDE REGEX "/tests/ui/win/")
add_executable(windows_tests ${WINDOWS_TEST_SOURCES})
target_link_libraries(windows_tests PRIVATE host_code Ramulet gtest_main version)
target_compile_definitions(windows_tests PRIVATE AFX_EXT_IMPORT RAMULET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(windows_tests corvane-host ramulet-inspect)
# The screenshots need an X server; they run in their own test below.
ramulet_wine_test_folders(windows_tests ${WINDOWS_TEST_SOURCES})
# A second prefix, whose Wine server knows nothing of the first one's open files: the publish lock must hold
# between commands run through each.
set(WINE_PREFIX_SECOND ${CMAKE_BINARY_DIR}/wineprefix-second)
add_test(NAME wine_prefix_second COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX_SECOND})
set_tests_properties(wine_prefix_second PROPERTIES FIXTURES_SETUP wine_second)
ramulet_wine_environment(environment ${WINE_PREFIX} DISPLAY= RAMULET_SECOND_WINEPREFIX=${WINE_PREFIX_SECOND})
set_tests_properties(windows_tests.host PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED "wine;wine_second")

# Screenshots of real dialogs: an Xvfb of the test's own and a prefix with Wine's X11 driver.
set(WINE_PREFIX_X11 ${CMAKE_BINARY_DIR}/wineprefix-x11)
add_test(NAME wine_prefix_x11 COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX_X11} x11)
set_tests_properties(wine_prefix_x11 PROPERTIES FIXTURES_SETUP wine_x11 TIMEOUT 300)
ramulet_gtest(ui_screenshots PROGRAM windows_tests PREFIX ${WINE_PREFIX_X11} FILTER Screenshot.* TIMEOUT 300
    LAUNCHER ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh ENVIRONMENT RAMULET_SCREENSHOTS=${CMAKE_SOURCE_DIR}/build/artifacts)
set_tests_properties(ui_screenshots PROPERTIES FIXTURES_REQUIRED wine_x11 RESOURCE_LOCK wine_x11)

# The module's dialogs and controls with the module's code and resources linked in, driven by the same
# dialog driver; their screenshots run under an Xvfb of their own like the ones above.
file(GLOB UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ui/win/*.cpp ${CMAKE_SOURCE_DIR}/tests/ui/win/*.rc)
# They count the menu items that exist (CLiveCount), so the module's code is built for them again with the count.
add_library(ramulet_counted_objects OBJECT ${MODULE_PORTABLE_SOURCES} ${MODULE_WIN_SOURCES})
target_link_libraries(ramulet_counted_objects PUBLIC platform)
target_compile_definitions(ramulet_counted_objects PRIVATE _AFXEXT PUBLIC RAMULET_LIVE_COUNT)
add_executable(ui_tests ${UI_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/helpers/win/DialogDriver.cpp
    ${CMAKE_SOURCE_DIR}/tests/helpers/win/TestApp.cpp
    ${CMAKE_SOURCE_DIR}/resources/Ramulet.rc)
# Linked as a library: its objects, and the count's definition for the tests' own sources.
target_link_libraries(ui_tests PRIVATE host_code ramulet_counted_objects gtest_main)
target_compile_definitions(ui_tests PRIVATE RAMULET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# In a prefix of their own: its Wine server has a desktop of its own, so they run beside the tests that
# open windows in the tests' prefix.
set(WINE_PREFIX_UI ${CMAKE_BINARY_DIR}/wineprefix-ui)
add_test(NAME wine_prefix_ui COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX_UI})
set_tests_properties(wine_prefix_ui PROPERTIES FIXTURES_SETUP wine_ui TIMEOUT 300)
ramulet_gtest(ui_tests PROGRAM ui_tests PREFIX ${WINE_PREFIX_UI} FILTER -Screenshot.* TIMEOUT 900 ENVIRONMENT DISPLAY=)
set_tests_properties(ui_tests PROPERTIES FIXTURES_REQUIRED wine_ui)
ramulet_gtest(ui_module_screenshots PROGRAM ui_tests PREFIX ${WINE_PREFIX_X11} FILTER Screenshot.* TIMEOUT 300
    LAUNCHER ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh ENVIRONMENT RAMULET_SCREENSHOTS=${CMAKE_SOURCE_DIR}/build/artifacts)
set_tests_properties(ui_module_screenshots PROPERTIES FIXTURES_REQUIRED wine_x11 RESOURCE_LOCK wine_x11)

# What a window manager changes (it frames, activates and focuses the windows itself): on an Xvfb with openbox,
# in a prefix whose windows the window manager manages, as the editor's prefix on a desktop.
set(WINE_PREFIX_WM ${CMAKE_BINARY_DIR}/wineprefix-window-manager)
add_test(NAME wine_prefix_window_manager COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX_WM} x11-desktop)
set_tests_properties(wine_prefix_window_manager PROPERTIES FIXTURES_SETUP wine_wm TIMEOUT 300)

# The screenshots of both programs again at 144 dots per inch (150 %), in an X11 prefix of their own, kept in
# build/artifacts/144-dpi: the module's pixel sizes grow with the resolution as the dialogs' do.
set(WINE_PREFIX_X11_144DPI ${CMAKE_BINARY_DIR}/wineprefix-x11-144dpi)
add_test(NAME wine_prefix_x11_144dpi COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX_X11_144DPI} x11 144)
set_tests_properties(wine_prefix_x11_144dpi PROPERTIES FIXTURES_SETUP wine_x11_144dpi TIMEOUT 300)
foreach(name ui_screenshots ui_module_screenshots)
    set(program windows_tests)
    if(name STREQUAL "ui_module_screenshots")
        set(program ui_tests)
    endif()
    ramulet_gtest(${name}_144dpi PROGRAM ${program} PREFIX ${WINE_PREFIX_X11_144DPI} FILTER Screenshot.* TIMEOUT 300
        LAUNCHER ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh ENVIRONMENT RAMULET_SCREENSHOTS=${CMAKE_SOURCE_DIR}/build/artifacts/144-dpi)
    set_tests_properties(${name}_144dpi PROPERTIES FIXTURES_REQUIRED wine_x11_144dpi RESOURCE_LOCK wine_x11_144dpi)
endforeach()
# The suites of the sizes the module draws in fixed pixels (named ...Sizes), at that resolution too; the keys
# and the pointer do not depend on it, and stay in the run above.
ramulet_test_suites(SIZE_SUITES "Sizes$" ${UI_TEST_SOURCES})
ramulet_suite_filter(SIZE_FILTER ${SIZE_SUITES})
ramulet_gtest(ui_tests_144dpi PROGRAM ui_tests PREFIX ${WINE_PREFIX_X11_144DPI} FILTER ${SIZE_FILTER}
    LAUNCHER ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh)
set_tests_properties(ui_tests_144dpi PROPERTIES FIXTURES_REQUIRED wine_x11_144dpi RESOURCE_LOCK wine_x11_144dpi)

# The icon font the module carries: the preview and the icon list drawn where the system has the same TrueType
# file, then in a prefix whose fonts leave every copy of it out, and in one with a font of Font Awesome's
# family whose icons are all one square; the pictures must be the same.
set(ICON_FONT_WORK ${CMAKE_BINARY_DIR}/icon-font)
foreach(mode truetype hidden impostor)
    ramulet_gtest(icon_font_${mode} PROGRAM ui_tests PREFIX ${WINE_PREFIX} FILTER IconFontPictures.* TIMEOUT 300
        LAUNCHER ${CMAKE_SOURCE_DIR}/tools/icon-font-prefix.sh ${mode} ${ICON_FONT_WORK}
        ENVIRONMENT DISPLAY= RAMULET_ICON_FONT_PICTURES=${ICON_FONT_WORK} RAMULET_SYSTEM_ICON_FONT=${mode})
endforeach()
set_tests_properties(icon_font_truetype PROPERTIES FIXTURES_SETUP icon_font_reference)
set_tests_properties(icon_font_hidden icon_font_impostor PROPERTIES FIXTURES_REQUIRED icon_font_reference)

ramulet_sources(TEST_HELPER_SOURCES tests/helpers)
if(TEST_HELPER_SOURCES)
    foreach(helper ${TEST_HELPER_SOURCES})
        get_filename_component(helper_name ${helper} NAME_WE)
        add_executable(${helper_name} ${helper})
        target_link_options(${helper_name} PRIVATE -municode)
        if(helper_name STREQUAL "record_open")
            target_link_options(${helper_name} PRIVATE -mwindows)
            target_link_libraries(${helper_name} PRIVATE shell32)
        endif()
        if(helper_name STREQUAL "load_module")
            target_link_libraries(${helper_name} PRIVATE host_code)
        endif()
        add_dependencies(windows_tests ${helper_name})
    endforeach()
endif()

# The committed example record is what the project's own import makes of its JSON.
add_test(NAME example_record
    COMMAND sh -c "\"$1\" import \"$2\" \"$3\" && cmp \"$3\" \"$4\"" _ ${CMAKE_SOURCE_DIR}/corvane
        ${CMAKE_SOURCE_DIR}/examples/menu-record.json ${CMAKE_BINARY_DIR}/example-record.bin ${CMAKE_SOURCE_DIR}/examples/menu-record.bin)
set_tests_properties(example_record PROPERTIES TIMEOUT 300)

# The published pages in headless Chromium, driven from Node; the screenshot is kept as an artifact.
foreach(page published-menu hostile-record large-menu long-labels without-icon-font)
    string(REPLACE "-" "_" name browser_${page})
    add_test(NAME ${name} COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/browser/${page}.test.mjs)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${WINE_ENV};CORVANE_HOST=$<TARGET_FILE:corvane-host>;RAMULET_SOURCE_DIR=${CMAKE_SOURCE_DIR};RAMULET_WORK=${CMAKE_BINARY_DIR}/browser-test/${page};RAMULET_ARTIFACTS=${CMAKE_SOURCE_DIR}/build/artifacts"
        FIXTURES_REQUIRED wine)
endforeach()

# The same page for keyboard and screen-reader users, with axe-core, beside the bare page of --plain.
add_test(NAME browser_accessible_menu
    COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/browser/accessible-menu.test.mjs)
set_tests_properties(browser_accessible_menu PROPERTIES
    ENVIRONMENT "${WINE_ENV};CORVANE_HOST=$<TARGET_FILE:corvane-host>;RAMULET_SOURCE_DIR=${CMAKE_SOURCE_DIR};RAMULET_WORK=${CMAKE_BINARY_DIR}/browser-test-access;RAMULET_ARTIFACTS=${CMAKE_SOURCE_DIR}/build/artifacts"
    FIXTURES_REQUIRED wine)

# The editor window driven from outside, on an Xvfb of its own through a prefix with Wine's X11 driver. The
# run prepares a folder whose record cannot be written, and runs so that such a folder is read-only for it.
file(GLOB DISPLAY_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/win/display/test_*.cpp)
add_executable(display_tests ${DISPLAY_TEST_SOURCES})
target_link_libraries(display_tests PRIVATE host_code Ramulet gtest_main)
target_compile_definitions(display_tests PRIVATE AFX_EXT_IMPORT RAMULET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(display_tests corvane-host)
set(WINE_PREFIX_DISPLAY ${CMAKE_BINARY_DIR}/wineprefix-display)
add_test(NAME wine_prefix_display COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${WINE_PREFIX_DISPLAY} x11)
set(READ_ONLY_FOLDER ${CMAKE_BINARY_DIR}/display-tests/read-only)
add_test(NAME display_read_only_folder
    COMMAND sh -c "chmod -R u+w \"$1\" 2>/dev/null; rm -rf \"$1\" && mkdir -p \"$1\" && cp \"$2\" \"$1/menu.bin\" && chmod a-w \"$1/menu.bin\" \"$1\""
        _ ${READ_ONLY_FOLDER} ${CMAKE_SOURCE_DIR}/examples/menu-record.bin)
add_test(NAME display_read_only_folder_cleanup COMMAND sh -c "chmod -R u+w \"$1\" && rm -rf \"$1\"" _ ${READ_ONLY_FOLDER})
set_tests_properties(wine_prefix_display display_read_only_folder PROPERTIES FIXTURES_SETUP display)
set_tests_properties(display_read_only_folder_cleanup PROPERTIES FIXTURES_CLEANUP display)
ramulet_gtest(display_tests PROGRAM display_tests PREFIX ${WINE_PREFIX_DISPLAY} FILTER -WindowManager.* TIMEOUT 900
    LAUNCHER ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh ${CMAKE_SOURCE_DIR}/tools/without-permission-override.sh
    ENVIRONMENT RAMULET_READ_ONLY_FOLDER=${READ_ONLY_FOLDER} RAMULET_SCREENSHOTS=${CMAKE_SOURCE_DIR}/build/artifacts)
set_tests_properties(display_tests PROPERTIES FIXTURES_REQUIRED display FIXTURES_SETUP "edited_record;preview_page")
# The cases that need a window manager (activation and focus go through it), on an Xvfb with openbox.
ramulet_gtest(display_tests_window_manager PROGRAM display_tests PREFIX ${WINE_PREFIX_WM} FILTER WindowManager.* TIMEOUT 300
    LAUNCHER ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh --window-manager
    ENVIRONMENT RAMULET_SCREENSHOTS=${CMAKE_SOURCE_DIR}/build/artifacts)
set_tests_properties(display_tests_window_manager PROPERTIES FIXTURES_REQUIRED wine_wm RESOURCE_LOCK wine_wm)
# ./corvane's tool verbs run the sanitizer build's tool in the tests.
set(CORVANE_TEST_TOOL CORVANE_TOOL=${CMAKE_SOURCE_DIR}/build/native/bin/ramulet-inspect)
# The page the editor's Preview in browser published, kept by the editor test, in headless Chromium.
add_test(NAME browser_editor_preview COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/browser/editor-preview.test.mjs)
set_tests_properties(browser_editor_preview PROPERTIES
    ENVIRONMENT "RAMULET_SOURCE_DIR=${CMAKE_SOURCE_DIR};RAMULET_PREVIEW_PAGE=$<TARGET_FILE_DIR:display_tests>/host-verbs/editor-preview-page;RAMULET_ARTIFACTS=${CMAKE_SOURCE_DIR}/build/artifacts"
    FIXTURES_REQUIRED preview_page TIMEOUT 300)
# The record the editor test saved after editing in the property sheet, read by the inspection tool and
# published by the publish verb; it runs only after the editor test has passed.
add_test(NAME edited_record
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/host/test_edited_record.py ${CMAKE_SOURCE_DIR}/corvane
        $<TARGET_FILE_DIR:display_tests>/host-verbs/editor-end-to-end/menu.bin ${CMAKE_SOURCE_DIR}/examples/menu-record.bin
        ${CMAKE_SOURCE_DIR}/examples/site.xml)
set_tests_properties(edited_record PROPERTIES FIXTURES_REQUIRED "edited_record;wine" TIMEOUT 300
    ENVIRONMENT "${CORVANE_TEST_TOOL}")
add_test(NAME host_on_a_long_path
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/host/host-on-a-long-path.sh $<TARGET_FILE_DIR:corvane-host> ${CMAKE_BINARY_DIR}/long-path)
set_tests_properties(host_on_a_long_path PROPERTIES ENVIRONMENT "${WINE_ENV}" FIXTURES_REQUIRED wine TIMEOUT 120)
add_test(NAME start_in_a_long_folder
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/host/start-in-a-long-folder.sh ${CMAKE_SOURCE_DIR}/corvane $<TARGET_FILE_DIR:corvane-host>
        ${CMAKE_BINARY_DIR}/long-start-folder)
set_tests_properties(start_in_a_long_folder PROPERTIES ENVIRONMENT "${WINE_ENV}" FIXTURES_REQUIRED wine TIMEOUT 300)
add_test(NAME edit_without_display COMMAND sh ${CMAKE_SOURCE_DIR}/tests/host/edit-without-display.sh ${CMAKE_SOURCE_DIR}/corvane)
set_tests_properties(edit_without_display PROPERTIES TIMEOUT 10)
# The README's commands through ./corvane as a person types them, the editor on an Xvfb of the test's own.
add_test(NAME readme_commands
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/host/test_readme_commands.py ${CMAKE_SOURCE_DIR} $<TARGET_FILE:close_editor>)
set_tests_properties(readme_commands PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 ENVIRONMENT "${CORVANE_TEST_TOOL}")

# The help document beside the module, printed from its HTML source with pictures that the build makes
# (tools/make-help-pictures.sh: the screenshot runs of the test programs under Xvfb, the example's preview and
# published menu). Not part of every build: make demo and make test build it; the test reads what they left.
set(HELP_BUILDER ${CMAKE_SOURCE_DIR}/tools/build-help.py)
set(HELP_SOURCE ${CMAKE_SOURCE_DIR}/docs/help/Ramulet.html)
set(HELP_PICTURES ${CMAKE_BINARY_DIR}/help-pictures)
set(HELP_DOCUMENT ${CMAKE_BINARY_DIR}/bin/Ramulet.pdf)
file(GLOB HELP_PICTURE_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/browser/*.mjs ${CMAKE_SOURCE_DIR}/examples/*)
add_custom_command(OUTPUT ${HELP_PICTURES}/.made
    COMMAND ${CMAKE_SOURCE_DIR}/tools/make-help-pictures.sh ${CMAKE_BINARY_DIR} ${HELP_PICTURES}
    DEPENDS ui_tests display_tests corvane-host Ramulet ${CMAKE_SOURCE_DIR}/tools/make-help-pictures.sh
        ${CMAKE_SOURCE_DIR}/tools/wine-prefix.sh ${CMAKE_SOURCE_DIR}/tools/with-xvfb.sh ${HELP_PICTURE_INPUTS}
    COMMENT "Pictures of the help document"
    USES_TERMINAL)
add_custom_command(OUTPUT ${HELP_DOCUMENT}
    COMMAND python3 ${HELP_BUILDER} --source ${HELP_SOURCE} --pictures ${HELP_PICTURES} --out ${HELP_DOCUMENT} --force
    DEPENDS ${HELP_PICTURES}/.made ${HELP_BUILDER} ${HELP_SOURCE}
    COMMENT "Help document Ramulet.pdf")
add_custom_target(help_document DEPENDS ${HELP_DOCUMENT})
add_test(NAME help_document
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/help/test_help_document.py ${HELP_SOURCE} ${HELP_PICTURES} ${HELP_DOCUMENT})
set_tests_properties(help_document PROPERTIES TIMEOUT 120)

# Benchmarks run under Wine by make bench, built with everything else: the module's dialogs (bench/win) and the
# site parser against RapidXML (bench/bench_parse.cpp, built natively too), on the heap the product runs on.
# Google Benchmark is built from Debian's source package, which tools/setup.sh unpacks into build/third_party;
# RapidXML is Debian's header-only package, its folder exposed alone as nlohmann's is.
set(BENCHMARK_SOURCE_DIR ${CMAKE_SOURCE_DIR}/build/third_party/benchmark-1.7.1)
if(NOT EXISTS ${BENCHMARK_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "Google Benchmark's sources are missing from ${BENCHMARK_SOURCE_DIR}: run tools/setup.sh")
endif()
set(BENCHMARK_ENABLE_TESTING OFF CACHE BOOL "" FORCE)
set(BENCHMARK_ENABLE_GTEST_TESTS OFF CACHE BOOL "" FORCE)
set(BENCHMARK_ENABLE_INSTALL OFF CACHE BOOL "" FORCE)
set(BENCHMARK_ENABLE_WERROR OFF CACHE BOOL "" FORCE)
# What mingw-w64 has, which the library's checks cannot run a program to find out when cross-compiling.
set(HAVE_STD_REGEX 1)
set(HAVE_STEADY_CLOCK 1)
add_subdirectory(${BENCHMARK_SOURCE_DIR} ${CMAKE_BINARY_DIR}/benchmark EXCLUDE_FROM_ALL)
# The library reads system information through the narrow Win32 calls.
target_compile_options(benchmark PRIVATE -UUNICODE -U_UNICODE)
file(GLOB WINDOWS_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/win/bench_*.cpp)
foreach(source ${WINDOWS_BENCH_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/tests/helpers/win/TestApp.cpp
        ${CMAKE_SOURCE_DIR}/bench/PeerTable.cpp ${CMAKE_SOURCE_DIR}/resources/Ramulet.rc $<TARGET_OBJECTS:ramulet_objects>)
    target_link_libraries(${name} PRIVATE platform benchmark::benchmark shlwapi)
endforeach()
file(CREATE_LINK /usr/include/rapidxml ${CMAKE_BINARY_DIR}/third_party/rapidxml SYMBOLIC)
ramulet_sources(SITE_SOURCES site)
add_executable(bench_parse ${CMAKE_SOURCE_DIR}/bench/bench_parse.cpp ${CMAKE_SOURCE_DIR}/bench/PeerTable.cpp
    ${CMAKE_SOURCE_DIR}/bench/HeapCounter.cpp ${SITE_SOURCES})
target_include_directories(bench_parse SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/third_party)
target_link_libraries(bench_parse PRIVATE platform benchmark::benchmark)

# The verbs that make records from text and check them (the module's native tool, run by ./corvane), beside
# the host's new and resave that make the records they are compared with.
add_test(NAME record_verbs
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/inspect/test_record_verbs.py ${CMAKE_SOURCE_DIR}/corvane
        ${CMAKE_SOURCE_DIR}/examples/menu-record.bin ${CMAKE_SOURCE_DIR}/examples/site.xml)
set_tests_properties(record_verbs PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900 ENVIRONMENT "${CORVANE_TEST_TOOL}")

# Menus published and read back from their pages by import-page, and pages it refuses.
add_test(NAME import_page
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/inspect/test_import_page.py ${CMAKE_SOURCE_DIR}/corvane
        ${CMAKE_SOURCE_DIR}/examples/menu-record.bin ${CMAKE_SOURCE_DIR}/examples/site.xml)
set_tests_properties(import_page PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900 ENVIRONMENT "${CORVANE_TEST_TOOL}")

# A menu made from the example site, published with it and opened in headless Chromium.
add_test(NAME browser_site_menu COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/browser/site-menu.test.mjs)
set_tests_properties(browser_site_menu PROPERTIES
    ENVIRONMENT "${WINE_ENV};CORVANE_HOST=$<TARGET_FILE:corvane-host>;RAMULET_SOURCE_DIR=${CMAKE_SOURCE_DIR};RAMULET_WORK=${CMAKE_BINARY_DIR}/browser-test/site-menu;RAMULET_ARTIFACTS=${CMAKE_SOURCE_DIR}/build/artifacts;${CORVANE_TEST_TOOL}"
    FIXTURES_REQUIRED wine TIMEOUT 600)

# Our own code allows no warning; GoogleTest and Google Benchmark, built from Debian's sources in directories of
# their own, keep theirs. Every program and library made in this directory is ours, whenever it was added.
function(ramulet_no_warnings)
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$")
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endforeach()
endfunction()
ramulet_no_warnings()
