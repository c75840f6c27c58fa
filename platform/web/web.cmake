# The browser build (preset "web", through emcmake): the same engine, game and content over the
# libraries scripts/web-sysroot builds from Debian's sources. The site goes to NOOK_WEB_OUT.
set(NOOK_WEB_SYSROOT "" CACHE PATH "The sysroot scripts/web-sysroot printed")
set(NOOK_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page, code and content package go")
if(NOT EXISTS "${NOOK_WEB_SYSROOT}/.done")
  message(FATAL_ERROR "NOOK_WEB_SYSROOT (\"${NOOK_WEB_SYSROOT}\") is not a finished sysroot: run scripts/web")
endif()
set(sysroot "${NOOK_WEB_SYSROOT}")

# Every object throws the same way as the sysroot's Box2D.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
add_compile_definitions(NOOK_SOURCE_DIR="" NOOK_VERSION="${PROJECT_VERSION}")

# emcc brings SDL 1 headers of its own: the sysroot's SDL2 comes first. GLM and nlohmann-json are
# Debian's headers, linked in alone so nothing else of the host's include folder is seen.
set(host_headers "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir glm nlohmann)
  if(NOT EXISTS "${host_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()
include_directories(BEFORE "${sysroot}/include/SDL2")
# What libc++ 13 lacks of C++20's headers, given by its own parts.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM "${sysroot}/include" "${host_headers}")

# The desktop's back ends give way to their browser twins in platform/web.
file(GLOB_RECURSE NOOK_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
list(FILTER NOOK_PLATFORM_SOURCES EXCLUDE REGEX "/platform/(sdl|web)/")
list(REMOVE_ITEM NOOK_PLATFORM_SOURCES
  "${CMAKE_SOURCE_DIR}/platform/net/HttpClient.cpp"
  "${CMAKE_SOURCE_DIR}/platform/net/Pinger.cpp"
  "${CMAKE_SOURCE_DIR}/platform/net/ReachabilityInterfaces.cpp"
  "${CMAKE_SOURCE_DIR}/platform/services/AppServicesLaunch.cpp"
  "${CMAKE_SOURCE_DIR}/platform/services/DeviceShareSheet.cpp"
  "${CMAKE_SOURCE_DIR}/platform/media/ImageLoadingWorker.cpp")
file(GLOB NOOK_WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
set(NOOK_WEB_LOOP "${CMAKE_SOURCE_DIR}/platform/web/BrowserLoop.cpp")
list(REMOVE_ITEM NOOK_WEB_SOURCES "${NOOK_WEB_LOOP}")
add_library(nook_platform STATIC ${NOOK_PLATFORM_SOURCES} ${NOOK_WEB_SOURCES})
target_include_directories(nook_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(nook_platform PUBLIC "${sysroot}/lib/libbox2d.a" "${sysroot}/lib/libsqlite3.a")
# The page's side of the back ends goes with them into every program.
target_link_options(nook_platform INTERFACE "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/library.js")

file(GLOB_RECURSE NOOK_SDL_SOURCES CONFIGURE_DEPENDS platform/sdl/*.cpp)
list(FILTER NOOK_SDL_SOURCES EXCLUDE REGEX "/platform/sdl/backend/")
file(GLOB NOOK_BACKEND_SOURCES CONFIGURE_DEPENDS platform/sdl/backend/web/*.cpp)  # the browser's window
add_library(nook_sdl STATIC ${NOOK_SDL_SOURCES} ${NOOK_BACKEND_SOURCES} "${NOOK_WEB_LOOP}")
target_link_libraries(nook_sdl PUBLIC nook_platform "${sysroot}/lib/libgif.a"
  "${sysroot}/lib/libSDL2_ttf.a" "${sysroot}/lib/libfreetype.a" "${sysroot}/lib/libSDL2_mixer.a"
  "${sysroot}/lib/libSDL2_image.a" "${sysroot}/lib/libSDL2.a")

file(GLOB_RECURSE NOOK_GAME_SOURCES CONFIGURE_DEPENDS
  core/*.cpp scenes/*.cpp ads/*.cpp promo/*.cpp shell/*.cpp)
file(GLOB NOOK_REGISTRY_SOURCES CONFIGURE_DEPENDS app/registry/*.cpp)
add_library(nook_game STATIC ${NOOK_GAME_SOURCES} ${NOOK_REGISTRY_SOURCES})
target_link_libraries(nook_game PUBLIC nook_platform)

# The page's program: the browser's main beside the desktop's start-up helpers and the tour order.
add_executable(nookville app/web/main.cpp app/Startup.cpp app/CommandLine.cpp app/Tour.cpp)
target_link_libraries(nookville PRIVATE nook_game nook_sdl)
set_target_properties(nookville PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${NOOK_WEB_OUT}" SUFFIX ".js")

# emcc settings that hold a "$" go in files: on a command line from CMake the "$" arrives doubled.
file(WRITE "${CMAKE_BINARY_DIR}/library-funcs.json" [=[["$autoResumeAudioContext", "$dynCall"]]=])
file(WRITE "${CMAKE_BINARY_DIR}/exported-funcs.json" [=[["_main", "_malloc", "_free", "_nook_query", "_nook_http_done", "_nook_ping_done"]]=])
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(nookville PRIVATE
  -O2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lGL -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json"
  "-sEXPORTED_FUNCTIONS=@${CMAKE_BINARY_DIR}/exported-funcs.json"
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/persist.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
file(GLOB_RECURSE NOOK_CONTENT_FILES CONFIGURE_DEPENDS content/*)
set_property(TARGET nookville APPEND PROPERTY LINK_DEPENDS "${font}" "${CMAKE_SOURCE_DIR}/platform/web/library.js"
  "${CMAKE_SOURCE_DIR}/platform/web/persist.js" ${NOOK_CONTENT_FILES})

# The page, its manifest and icons beside the code (copied on every build, so an edit of the page
# alone shows), then the service worker stamped with the hashes of them all.
set(icons "${CMAKE_SOURCE_DIR}/app/desktop/icons/hicolor")
add_custom_target(nook_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${NOOK_WEB_OUT}/icons"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/platform/web/page/index.html"
          "${CMAKE_SOURCE_DIR}/platform/web/page/nookville.webmanifest" "${NOOK_WEB_OUT}/"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icons}/64x64/apps/com.nookville.town.png" "${NOOK_WEB_OUT}/icon.png"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icons}/128x128/apps/com.nookville.town.png" "${NOOK_WEB_OUT}/icons/128.png"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icons}/256x256/apps/com.nookville.town.png" "${NOOK_WEB_OUT}/icons/256.png"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icons}/512x512/apps/com.nookville.town.png" "${NOOK_WEB_OUT}/icons/512.png"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icons}/scalable/apps/com.nookville.town.svg" "${NOOK_WEB_OUT}/icons/icon.svg"
  VERBATIM)
add_custom_target(nook_web_worker ALL
  COMMAND node "${CMAKE_SOURCE_DIR}/platform/web/stamp.mjs" "${NOOK_WEB_OUT}"
  VERBATIM)
add_dependencies(nook_web_worker nookville nook_web_page)

# Checks of the browser's own back ends that need no page, run with node (tests/web/unit.mjs).
add_executable(nook_web_unit tests/web/unit/image_loading_inline.cpp tests/support/PictureFiles.cpp)
target_link_libraries(nook_web_unit PRIVATE nook_platform)
target_link_options(nook_web_unit PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sNODERAWFS=0)
