# Each folder of the layer order (docs/ARCHITECTURE.md) is a library that links only the folders
# it sits on and sees only their headers, so an include that climbs fails to compile. The order
# is read from the document through tools/check_layers.py, which checks the same list.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(UPDRAFT_LAYER_DOC "${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md")
execute_process(
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/check_layers.py" --sits-on
          "${UPDRAFT_LAYER_DOC}"
  OUTPUT_VARIABLE layer_lines ERROR_VARIABLE layer_error RESULT_VARIABLE layer_result)
if(NOT layer_result EQUAL 0)
  message(FATAL_ERROR "The layer order does not read: ${layer_error}")
endif()
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${UPDRAFT_LAYER_DOC}" "${CMAKE_SOURCE_DIR}/tools/check_layers.py")

# UPDRAFT_LAYERS lists the folders lowest first; UPDRAFT_SITS_ON_<folder>, what each sits on.
set(UPDRAFT_LAYERS "")
string(REPLACE "\n" ";" layer_lines "${layer_lines}")
foreach(line IN LISTS layer_lines)
  if(line STREQUAL "")
    continue()
  endif()
  separate_arguments(words UNIX_COMMAND "${line}")
  list(POP_FRONT words folder)
  list(APPEND UPDRAFT_LAYERS "${folder}")
  set(UPDRAFT_SITS_ON_${folder} "${words}")
endforeach()

# The library a folder builds: its last name, as updraft_headless for runtime/headless.
function(updraft_layer_target folder out)
  get_filename_component(name "${folder}" NAME)
  set(${out} "updraft_${name}" PARENT_SCOPE)
endfunction()

# Makes `target` the library (or host program) of `folder`: it sees the folder's headers as
# "folder/file.h" through a view of its own in the build folder, and links what the folder sits
# on. A folder holding a listed subfolder is linked file by file, so that the subfolder stays out.
function(updraft_layer target folder)
  if(NOT "${folder}" IN_LIST UPDRAFT_LAYERS)
    message(FATAL_ERROR "${folder}/ is not in the layer order of ${UPDRAFT_LAYER_DOC}")
  endif()
  set(view "${CMAKE_BINARY_DIR}/layers/${target}")
  set(nested "")
  foreach(other IN LISTS UPDRAFT_LAYERS)
    if(other MATCHES "^${folder}/")
      list(APPEND nested "${other}")
    endif()
  endforeach()
  if(nested)
    file(MAKE_DIRECTORY "${view}/${folder}")
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/src"
      "${CMAKE_SOURCE_DIR}/src/${folder}/*")
    foreach(entry IN LISTS entries)
      if(NOT entry IN_LIST nested)
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${entry}" "${view}/${entry}" SYMBOLIC)
      endif()
    endforeach()
  else()
    get_filename_component(parent "${view}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${view}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${view}")
  foreach(below IN LISTS UPDRAFT_SITS_ON_${folder})
    updraft_layer_target("${below}" below_target)
    target_link_libraries(${target} PUBLIC ${below_target})
  endforeach()
endfunction()

# The library of a folder whose sources need nothing beyond what it sits on.
function(updraft_layer_library folder)
  updraft_layer_target("${folder}" target)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  add_library(${target} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY UPDRAFT_LAYER_LIBRARIES ${target})
  updraft_layer(${target} "${folder}")
endfunction()
