# The library's layers as CMake targets, made from their table (layers.txt
# beside this file), for the native build (CMakeLists.txt here) and the
# browser build (web/). Each line's target takes the .cpp files of its
# folder and links the targets of the folders it may include, publicly
# (their headers are part of its own): the targets' link graph is the
# table's. Every layer compiles with pc/src as its include root, so which
# headers a layer includes is scripts/check-layers.sh's to check; the public
# headers come through pc_api.
#
#   pc_add_layers([SKIP target...] [EXCLUDE source...]
#                 [MODULE target LOADED_BY target])
#
#   SKIP       targets this build leaves out; links to them are dropped
#   EXCLUDE    sources this build leaves out
#   MODULE     a shared library that LOADED_BY opens at run time: it may
#              include its loader's interfaces, and links the rest of what it
#              may include, privately; those layers, and the layers they link
#              in turn, are built position-independent to go into it
#
# It sets PC_LAYER_TARGETS, the targets made, lowest first. Then
#
#   pc_check_layer_links()
#
# links each target alone, whole, into an executable of its own in
# layer_links/ of the build: a call into a layer its line does not name is
# an undefined reference there and fails the build, even where a program,
# which links every layer, would have found it.
set(PC_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PC_SRC ${PC_DIR}/src)

# The browser frontend's bridge to the page and its checkpoints, which build
# with emscripten only.
set(PC_WEB_PAGE_SOURCE ${PC_SRC}/frontends/web/web_frontend.cpp
                       ${PC_SRC}/frontends/web/page_checkpoints.cpp)

# The installed collection's directories, which base/install_layout.cpp
# finds the files with.
include(${PC_DIR}/install_dirs.cmake)
set_source_files_properties(${PC_SRC}/base/install_layout.cpp PROPERTIES COMPILE_DEFINITIONS
  "CARTOONS_INSTALL_BIN_DIR=\"${CMAKE_INSTALL_BINDIR}\";CARTOONS_INSTALL_PROGRAM_DIR=\"${CARTOONS_INSTALL_PROGRAM_DIR}\";CARTOONS_INSTALL_DATA_DIR=\"${CARTOONS_INSTALL_DATA_DIR}\"")

# Reads the table into PC_LAYER_FOLDERS (lowest first) and, for each folder
# F, PC_LAYER_TARGET_<F> and PC_LAYER_INCLUDES_<F> (a list of folders).
function(pc_read_layers)
  file(READ ${PC_DIR}/layers.txt text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PC_DIR}/layers.txt)
  # Only the first three fields matter here; what a layer is, in the fourth,
  # may hold characters that would split or join CMake's list items.
  foreach(character IN ITEMS "\\" ";" "[" "]")
    string(REPLACE "${character}" "" text "${text}")
  endforeach()
  string(REPLACE "\n" ";" lines "${text}")
  set(folders)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    if(NOT line MATCHES "^([^|]+)\\|([^|]+)\\|([^|]*)\\|")
      message(FATAL_ERROR "pc/layers.txt: not a layer's line (folder | target | may include | "
                          "what it is): ${line}")
    endif()
    string(STRIP "${CMAKE_MATCH_1}" folder)
    string(STRIP "${CMAKE_MATCH_2}" target)
    string(REPLACE "," ";" includes "${CMAKE_MATCH_3}")
    list(TRANSFORM includes STRIP)
    list(REMOVE_ITEM includes "")
    list(APPEND folders ${folder})
    set(PC_LAYER_TARGET_${folder} ${target} PARENT_SCOPE)
    set(PC_LAYER_INCLUDES_${folder} ${includes} PARENT_SCOPE)
  endforeach()
  set(PC_LAYER_FOLDERS ${folders} PARENT_SCOPE)
endfunction()

function(pc_add_layers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "MODULE;LOADED_BY" "SKIP;EXCLUDE")
  pc_read_layers()
  set(made)
  set(module_uses)
  foreach(folder IN LISTS PC_LAYER_FOLDERS)
    set(target ${PC_LAYER_TARGET_${folder}})
    if(target IN_LIST arg_SKIP)
      continue()
    endif()
    if(folder STREQUAL "pc")
      add_library(${target} INTERFACE)
      target_include_directories(${target} INTERFACE ${PC_DIR}/include)
    else()
      if(NOT TARGET ${target})
        if(target STREQUAL arg_MODULE)
          add_library(${target} SHARED)
        else()
          add_library(${target} STATIC)
        endif()
        target_include_directories(${target} PRIVATE ${PC_SRC})
      endif()
      file(GLOB sources CONFIGURE_DEPENDS ${PC_SRC}/${folder}/*.cpp)
      if(arg_EXCLUDE)
        list(REMOVE_ITEM sources ${arg_EXCLUDE})
      endif()
      target_sources(${target} PRIVATE ${sources})
    endif()
    list(APPEND made ${target})

    foreach(used IN LISTS PC_LAYER_INCLUDES_${folder})
      set(used_target ${PC_LAYER_TARGET_${used}})
      if(NOT used_target)
        message(FATAL_ERROR "pc/layers.txt: ${folder} may include ${used}, which has no line")
      endif()
      if(used_target STREQUAL target OR used_target IN_LIST arg_SKIP)
        continue()
      endif()
      if(NOT target STREQUAL arg_MODULE)
        target_link_libraries(${target} PUBLIC ${used_target})
      elseif(NOT used_target STREQUAL arg_LOADED_BY)
        target_link_libraries(${target} PRIVATE ${used_target})
        list(APPEND module_uses ${used})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES made)

  # The static layers that end up inside the module, directly or through
  # another layer, are compiled as position-independent code.
  set(in_module)
  while(module_uses)
    list(POP_FRONT module_uses folder)
    if(NOT folder IN_LIST in_module)
      list(APPEND in_module ${folder})
      list(APPEND module_uses ${PC_LAYER_INCLUDES_${folder}})
    endif()
  endwhile()
  foreach(folder IN LISTS in_module)
    set(target ${PC_LAYER_TARGET_${folder}})
    if(TARGET ${target})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
      endif()
    endif()
  endforeach()
  set(PC_LAYER_TARGETS ${made} PARENT_SCOPE)
endfunction()

function(pc_check_layer_links)
  set(main ${CMAKE_BINARY_DIR}/generated/layer_link_check.cpp)
  file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  foreach(target IN LISTS PC_LAYER_TARGETS)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    add_executable(${target}_links ${main})
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    else()
      # A shared library is checked for what it leaves undefined only if
      # it is kept, though nothing here calls it.
      target_link_libraries(${target}_links PRIVATE ${target})
      target_link_options(${target}_links PRIVATE LINKER:--no-as-needed)
    endif()
    set_target_properties(${target}_links PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                     ${CMAKE_BINARY_DIR}/layer_links)
  endforeach()
endfunction()
