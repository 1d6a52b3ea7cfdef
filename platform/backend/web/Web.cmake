# The browser build (emcmake cmake): the engine and the game compiled to WebAssembly, linked to a
# script that our own page (shell/index.html) loads. Only what ships with the compiler is used:
# WebGL 2 through html5.h, OpenAL, the main-loop callback. Header-only libraries come from the host.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/backend/web)

# Host headers the compiler's own sysroot lacks, each folder linked on its own so that nothing
# else of /usr/include leaks into the build.
set(HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the browser build needs the host's /usr/include/${dir} (scripts/setup installs it)")
  endif()
  file(MAKE_DIRECTORY ${HOST_INCLUDE})
  file(CREATE_LINK /usr/include/${dir} ${HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()

# The standard library here has coroutines under std::experimental only (see include/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-command-line-argument)
# The game catches exceptions (bad saved values, bad data files), so they must be caught here too:
# WebAssembly's own exception handling, far cheaper than the script-emulated kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${WEB_DIR}/include)
include_directories(SYSTEM ${HOST_INCLUDE})
set(STACKFRONT_WEB_RESOURCES /resources)

# Component types register themselves from static initialisers, so the libraries are linked whole;
# CMake does not know the feature for this toolchain, the linker does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
# No SQLite in the browser: preferences live in the browser's storage (see BrowserStorage).
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "platform/backend/(sdl|web)/|platform/SqlitePrefsStore\\.cpp$")
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS platform/backend/web/*.cpp)
add_library(platform STATIC ${PLATFORM_SOURCES} ${WEB_BACKEND_SOURCES}
  # The OpenAL sound backend is the desktop's own; it needs nothing of SDL.
  platform/backend/sdl/OpenAlAudioBackend.cpp)
target_include_directories(platform PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(platform PUBLIC STACKFRONT_RESOURCES_DIR="${STACKFRONT_WEB_RESOURCES}")

file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(stackfront-web ${WEB_APP_SOURCES})
set(STACKFRONT_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "where the page and its files are written")
set_target_properties(stackfront-web PROPERTIES OUTPUT_NAME stackfront SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${STACKFRONT_WEB_OUT})
target_link_libraries(stackfront-web PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,stackfront>")
target_link_options(stackfront-web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_stackfront_state,_stackfront_find,_stackfront_back,_stackfront_save_file_chosen,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  -lopenal
  --preload-file ${CMAKE_SOURCE_DIR}/resources@${STACKFRONT_WEB_RESOURCES}
  --exclude-file "*.md")
# The page, the installable-app files and the icons go next to the script.
# The page, the installable-app files and the icon go next to the script, on every build (the page
# may change without the module being linked again). The service worker's version is a hash of
# the files, so each build replaces the copy a browser kept.
find_program(NODE_PROGRAM node REQUIRED)
add_custom_target(stackfront-site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_DIR}/shell ${STACKFRONT_WEB_OUT}
  COMMAND ${NODE_PROGRAM} ${WEB_DIR}/finish-build.js ${STACKFRONT_WEB_OUT} ${WEB_DIR}/shell
          ${CMAKE_SOURCE_DIR}/resources/Sprite/CardAvatar/RifleManSprite.png
  DEPENDS stackfront-web
  VERBATIM)
