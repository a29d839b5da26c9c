# The browser build's program: wandlight.js and wandlight.wasm, with the packed content
# (WANDLIGHT_WEB_DATA, made by scripts/build-web) in wandlight.data. The page drives the
# frames (no ASYNCIFY); workers come from a pool made at start, since a thread started
# later would only run once the page's event loop turns.
set(WANDLIGHT_WEB_DATA "" CACHE PATH "Folder packed into wandlight.data as /wandlight")
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
target_link_options(wandlight_app PRIVATE
  -pthread -fexceptions -sPTHREAD_POOL_SIZE=24 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web,worker,node
  -sMAX_WEBGL_VERSION=2 -sFETCH=1 -lidbfs.js -lnodefs.js
  # SDL's audio calls dynCall from its inline JavaScript (a file: CMake would mangle the $).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library_functions.json
  "-sEXPORTED_RUNTIME_METHODS=[FS,ENV,callMain]"
  --pre-js ${WEB_DIR}/pre.js
  --preload-file ${WANDLIGHT_WEB_DATA}@/wandlight)
set_property(TARGET wandlight_app APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/pre.js)
