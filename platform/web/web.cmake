# The browser edition, built by emscripten (tools/web.sh runs
# `emcmake cmake`): the same game, drawing, replays and traces as the desktop
# program, with the page's kit (platform/web/) and the page's frame loop
# (program/web/) in place of the window, the options and the player's files.
# It makes pelkin.js and pelkin.wasm; tools/web.sh puts them beside the page
# and the game's data files. The desktop build never reads this file.
if(NOT PELKIN_FONT_ATLAS)
  message(FATAL_ERROR "The browser build cannot run the font atlas tool: build the desktop game first and pass "
                      "-DPELKIN_FONT_ATLAS=/path/to/that/build/font/font_atlas.cpp (tools/web.sh does)")
endif()
set(PELKIN_STB_DIR /usr/include/stb CACHE PATH "Folder of the stb single-file libraries (libstb-dev)")
if(NOT EXISTS ${PELKIN_STB_DIR}/stb_image.h)
  message(FATAL_ERROR "stb_image.h not found in ${PELKIN_STB_DIR}: apt-get install libstb-dev")
endif()

set(S ${CMAKE_SOURCE_DIR})
set(WEB_PLATFORM_SOURCES
  ${S}/platform/canvas.cpp ${S}/platform/canvas_text.cpp ${S}/platform/catalogue.cpp ${S}/platform/file_bytes.cpp
  ${S}/platform/font_atlas.cpp ${S}/platform/keys.cpp
  ${S}/platform/picture_decode.cpp ${S}/platform/png.cpp ${S}/platform/sound_bank.cpp
  ${S}/platform/sound_length.cpp ${S}/platform/stb_image_impl.cpp ${S}/platform/text_cp932.cpp
  ${S}/platform/text_fields.cpp
  ${S}/platform/web/kit_web.cpp ${S}/platform/web/picture_save_web.cpp ${PELKIN_FONT_ATLAS})
file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS ${S}/game/*.cpp)
file(GLOB WEB_RENDER_SOURCES CONFIGURE_DEPENDS ${S}/render/*.cpp)
set(WEB_PROGRAM_SOURCES
  ${S}/program/area_skip.cpp ${S}/program/frame.cpp ${S}/program/language.cpp ${S}/program/load_assets.cpp ${S}/program/replay.cpp ${S}/program/replay_cursor.cpp ${S}/program/startup.cpp
  ${S}/program/trace.cpp ${S}/program/web/web_main.cpp)

add_executable(pelkin ${WEB_PLATFORM_SOURCES} ${WEB_GAME_SOURCES} ${WEB_RENDER_SOURCES} ${WEB_PROGRAM_SOURCES})
target_include_directories(pelkin PRIVATE ${S})
# The page plays the shipped areas from the copy built into the program.
include(${S}/tools/shipped_areas.cmake)
pelkin_shipped_areas(pelkin)
# The stb headers as Debian ships them, after emscripten's own system headers.
target_compile_options(pelkin PRIVATE -idirafter ${PELKIN_STB_DIR})
set_source_files_properties(${S}/platform/stb_image_impl.cpp PROPERTIES COMPILE_OPTIONS "-w")
set_target_properties(pelkin PROPERTIES SUFFIX ".js")
target_link_options(pelkin PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  --pre-js ${S}/platform/web/page.js)
set_property(TARGET pelkin APPEND PROPERTY LINK_DEPENDS ${S}/platform/web/page.js)
