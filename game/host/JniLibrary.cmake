# The game as a shared library for a Java host (libtumbrelo_game.so): every object of the game and
# the engine, the JNI backend of the host bridge and the host's native entry points. Built when a
# JDK is found; tests/jvm loads it into a JVM.
if(NOT TUMBRELO_BUILD_JNI)
  return()
endif()
find_package(JNI COMPONENTS JVM)
if(NOT JNI_FOUND)
  message(STATUS "No JDK found: the JNI game library and its host test are left out")
  return()
endif()

file(GLOB game_jni_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Jni*.cpp)
add_library(tumbrelo_jni SHARED ${TUMBRELO_JNI_SOURCES} ${game_jni_sources})
set_target_properties(tumbrelo_jni PROPERTIES
  OUTPUT_NAME tumbrelo_game
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/jni)
target_include_directories(tumbrelo_jni SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
target_include_directories(tumbrelo_jni PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
# Every object of the game and the engine, not the archives: the host reaches the game through
# the library alone, so nothing may be dropped for want of a reference. No undefined symbols, so a
# missing piece fails the build rather than the host.
target_sources(tumbrelo_jni PRIVATE $<TARGET_OBJECTS:tumbrelo_game> $<TARGET_OBJECTS:tumbrelo_engine>)
target_link_libraries(tumbrelo_jni PRIVATE chipmunk Threads::Threads tumbrelo_warnings)
add_dependencies(tumbrelo_jni tumbrelo_game tumbrelo_engine)
target_link_options(tumbrelo_jni PRIVATE -Wl,--no-undefined)
