# Writes the shipped area files (assets/areas/*.area) into one C++ include,
# each as a {file name, raw string} pair in the order of play (the files'
# names in natural order), so that the program keeps a copy of them: the
# browser edition plays from it, and the desktop game falls back on it for a
# file that is missing. Run at build time:
#   cmake -DAREAS=<folder of .area files> -DOUT=<include to write> -P tools/embed_areas.cmake
file(GLOB files RELATIVE ${AREAS} ${AREAS}/*.area)
list(SORT files COMPARE NATURAL)
set(out "// Made at build time from the .area files by tools/embed_areas.cmake: do not edit.\n")
foreach(name ${files})
  file(READ ${AREAS}/${name} text)
  string(FIND "${text}" ")PELKINAREA\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${AREAS}/${name}: the text may not hold )PELKINAREA\"")
  endif()
  string(APPEND out "{\"${name}\", R\"PELKINAREA(${text})PELKINAREA\"},\n")
endforeach()
# Written only when it changes, so that nothing is rebuilt for nothing.
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL out)
  file(WRITE ${OUT} "${out}")
endif()
