# The web build: the same engine, game and desktop host pieces compiled with Emscripten, linked with
# the libraries web/build-libraries.sh made from Debian's source packages, into apps/web's page.
# Included from the top-level CMakeLists before the engine is configured (which then adds apps/web
# after the desktop host it links); does nothing natively.
if(NOT EMSCRIPTEN)
  return()
endif()

set(TUMBRELO_WEB_PREFIX "" CACHE PATH "Where web/build-libraries.sh installed the web libraries")
set(TUMBRELO_WEB_ASSETS "" CACHE PATH "The content folder the native generator wrote")
if(NOT EXISTS "${TUMBRELO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in '${TUMBRELO_WEB_PREFIX}': build them with tools/web")
endif()

# Nothing native is built here: tests, benchmarks, the generator and the Java host need the machine.
foreach(option TUMBRELO_BUILD_TESTS TUMBRELO_BUILD_BENCH TUMBRELO_BUILD_CONTENT TUMBRELO_BUILD_JNI)
  set(${option} OFF CACHE BOOL "" FORCE)
endforeach()

# The engine asks pkg-config for its libraries by their Debian names. Here they are the static web
# builds in the prefix; GLES 2 and EGL come with Emscripten itself (WebGL), so theirs are empty.
set(web_pc ${CMAKE_BINARY_DIR}/web-pkgconfig)
set(prefix ${TUMBRELO_WEB_PREFIX})
function(web_pc_file name libs requires)
  file(WRITE ${web_pc}/${name}.pc
       "Name: ${name}\nDescription: ${name} for the web build\nVersion: 0\nRequires: ${requires}\n"
       "Libs: ${libs}\nCflags: -I${prefix}/include/SDL2 -I${prefix}/include\n")
endfunction()
# Libraries by file: emcc takes -lSDL2_mixer and its kin as a request for its own ports.
set(lib ${prefix}/lib)
web_pc_file(sdl2 "${lib}/libSDL2.a" "")
web_pc_file(SDL2_image "${lib}/libSDL2_image.a" "sdl2")
web_pc_file(SDL2_mixer "${lib}/libSDL2_mixer.a" "sdl2")
web_pc_file(SDL2_ttf "${lib}/libSDL2_ttf.a ${lib}/libfreetype.a" "sdl2")
web_pc_file(sqlite3 "${lib}/libsqlite3.a" "")
web_pc_file(glesv2 "" "")
web_pc_file(egl "" "")
set(ENV{PKG_CONFIG_LIBDIR} ${web_pc})
set(ENV{PKG_CONFIG_PATH} "")

# SDL2's headers before Emscripten's own SDL 1 headers, which emcc puts on every include path.
add_compile_options(-I${prefix}/include/SDL2)
include_directories(SYSTEM ${prefix}/include)
# nlohmann-json is header-only: Debian's own headers, seen alone (not the rest of /usr/include).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/web-include)
link_directories(${prefix}/lib)
