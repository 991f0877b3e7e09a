# The copy of the shipped area files built into the program: made from
# assets/areas/*.area at build time (tools/embed_areas.cmake), so the files
# are the one source of the areas. game/stage/area_data.cpp includes it.
function(pelkin_shipped_areas target)
  file(GLOB area_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/areas/*.area)
  set(out ${CMAKE_BINARY_DIR}/generated/shipped_areas.inc)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DAREAS=${CMAKE_SOURCE_DIR}/assets/areas -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/tools/embed_areas.cmake
    DEPENDS ${area_files} ${CMAKE_SOURCE_DIR}/tools/embed_areas.cmake
    COMMENT "Building the shipped areas into the program"
    VERBATIM)
  add_custom_target(${target}_shipped_areas DEPENDS ${out})
  add_dependencies(${target} ${target}_shipped_areas)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/game/stage/area_data.cpp PROPERTIES OBJECT_DEPENDS ${out})
endfunction()
