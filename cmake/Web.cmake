# The libraries of the browser build, as imported targets named as the desktop build finds
# them. scripts/build-web builds them from Debian's source packages into WANDLIGHT_WEB_PREFIX.
set(WANDLIGHT_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT EXISTS "${WANDLIGHT_WEB_PREFIX}/done")
  message(FATAL_ERROR "No browser libraries in '${WANDLIGHT_WEB_PREFIX}': run scripts/build-web")
endif()
set(WEB_LIB ${WANDLIGHT_WEB_PREFIX}/lib)
set(WEB_INCLUDE ${WANDLIGHT_WEB_PREFIX}/include)
# Threads everywhere: every object of a threaded wasm is built with shared memory.
string(APPEND CMAKE_C_FLAGS " -pthread")
string(APPEND CMAKE_CXX_FLAGS " -pthread")
# The game catches exceptions (JSON, files, the command line): emcc leaves them off unless
# asked.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
# clang 14 with libc++ 13 runs coroutines on std::experimental (stage/core/coroutine.h).
string(APPEND CMAKE_CXX_FLAGS " -Wno-deprecated-experimental-coroutine")

function(web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(lib IN LISTS L_LIBS)
    list(APPEND files ${WEB_LIB}/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${files} ${L_LINK})
  target_include_directories(${name} SYSTEM INTERFACE ${WEB_INCLUDE} ${L_INCLUDES})
endfunction()

web_library(PkgConfig::SDL2 LIBS SDL2_ttf harfbuzz freetype SDL2 INCLUDES ${WEB_INCLUDE}/SDL2)
web_library(PkgConfig::SQLITE LIBS sqlite3)
web_library(PkgConfig::PNG LIBS png z)
web_library(PkgConfig::DEFLATE LIBS deflate)
web_library(ZLIB::ZLIB LIBS z)
web_library(box2d::box2d LIBS box2d)
web_library(nlohmann_json::nlohmann_json)
web_library(CLI11::CLI11)
web_library(Threads::Threads LINK -pthread)
# Not in the browser: fonts are packed (no fontconfig), art is baked (no librsvg), HTTP is
# the browser's fetch (no libcurl).
web_library(PkgConfig::FONTCONFIG)
web_library(PkgConfig::RSVG)
web_library(CURL::libcurl LINK -sFETCH=1)
