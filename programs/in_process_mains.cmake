# Every cartoon's sources built again with main() renamed InProcessMain_NAME,
# so that one executable holds them all and starts each by name: the tests
# and benchmarks that run the cartoons in their own process
# (tests/support/in_process_cartoons.h), and the browser's one module of the
# whole collection (web/collection_main.cpp).
#
#   add_in_process_cartoon(NAME SOURCES HEADERS_FROM)
#       the object library NAME_in_process, its includes from the target
#       HEADERS_FROM
#   write_in_process_mains(NAMES DIR OBJECTS_VAR)
#       DIR/in_process_mains.inc, the mains' declarations, and
#       DIR/in_process_table.inc, a {"NAME", InProcessMain_NAME} entry for
#       each; OBJECTS_VAR gets every one's objects
function(add_in_process_cartoon name sources headers_from)
  add_library(${name}_in_process OBJECT ${sources})
  target_link_libraries(${name}_in_process PRIVATE ${headers_from})
  target_compile_definitions(${name}_in_process PRIVATE main=InProcessMain_${name})
endfunction()

function(write_in_process_mains names dir objects_var)
  set(declarations "")
  set(table "")
  set(objects)
  foreach(name IN LISTS names)
    string(APPEND declarations "int InProcessMain_${name}();\n")
    string(APPEND table "    {\"${name}\", InProcessMain_${name}},\n")
    list(APPEND objects $<TARGET_OBJECTS:${name}_in_process>)
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/in_process_mains.inc CONTENT "${declarations}")
  file(CONFIGURE OUTPUT ${dir}/in_process_table.inc CONTENT "${table}")
  set(${objects_var} ${objects} PARENT_SCOPE)
endfunction()
