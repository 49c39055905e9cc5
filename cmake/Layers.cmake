# One library per layer folder, linked by the layer table, and the checks that keep the layers.
include(${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake)

# Every header compiles as a translation unit of its own: ON checks them all, CHANGED only those that
# differ from the commit GRABORA_CHECK_HEADERS_BASE (a git revision), OFF none.
set(GRABORA_CHECK_HEADERS ON CACHE STRING "Compile headers on their own: ON, CHANGED or OFF")
set_property(CACHE GRABORA_CHECK_HEADERS PROPERTY STRINGS ON CHANGED OFF)
set(GRABORA_CHECK_HEADERS_BASE "" CACHE STRING "The git revision CHANGED compares with")
set(grabora_changed_headers "")
if(GRABORA_CHECK_HEADERS STREQUAL "CHANGED")
  execute_process(COMMAND git diff --name-only ${GRABORA_CHECK_HEADERS_BASE} -- "*.h"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE grabora_changed_headers
    RESULT_VARIABLE diff_failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(diff_failed)
    message(FATAL_ERROR "GRABORA_CHECK_HEADERS=CHANGED: git cannot compare with '${GRABORA_CHECK_HEADERS_BASE}'")
  endif()
  string(REPLACE "\n" ";" grabora_changed_headers "${grabora_changed_headers}")
  list(LENGTH grabora_changed_headers count)
  message(STATUS "Headers compiled on their own: the ${count} changed since ${GRABORA_CHECK_HEADERS_BASE}")
endif()

# grabora_add_layer(<folder> [DEPENDS libs...] [PRIVATE_DEPENDS libs...] SOURCES files...)
# Builds <folder>'s listed sources into the static library grabora_<folder>, linked to the
# libraries of the folders it may use (those that are built) and to any outside DEPENDS.
function(grabora_add_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "DEPENDS;PRIVATE_DEPENDS;SOURCES")
  set(target grabora_${folder})
  add_library(${target} STATIC ${LAYER_SOURCES})
  set(layers_below "")
  foreach(used IN LISTS GRABORA_USES_${folder})
    if(TARGET grabora_${used})
      list(APPEND layers_below grabora_${used})
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target}
    PUBLIC ${layers_below} ${LAYER_DEPENDS}
    PRIVATE grabora_options grabora_warnings ${LAYER_PRIVATE_DEPENDS})
  grabora_headers_alone(${target} ${folder})
endfunction()

# grabora_headers_alone(<target> <folder> [libraries...])
# Every header listed in the target's sources compiles as a translation unit of its own, with
# only the usage requirements of the libraries given (the target itself by default): a header
# that leans on an include it does not make fails the build, and a core header cannot reach Qt.
function(grabora_headers_alone target folder)
  set(usage ${ARGN})
  if(NOT usage)
    set(usage ${target})
  endif()
  if(NOT GRABORA_CHECK_HEADERS)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(units "")
  foreach(source IN LISTS sources)
    if(GRABORA_CHECK_HEADERS STREQUAL "CHANGED" AND NOT "${folder}/${source}" IN_LIST grabora_changed_headers)
      continue()
    endif()
    if(source MATCHES "\\.h$")
      string(REGEX REPLACE "\\.h$" ".cpp" unit_name "${source}")
      set(unit ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${unit_name})
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${folder}/${source}\"\n" @ONLY)
      list(APPEND units ${unit})
    endif()
  endforeach()
  if(units)
    add_library(${target}_headers_alone OBJECT ${units})
    target_link_libraries(${target}_headers_alone PRIVATE ${usage} grabora_warnings)
  endif()
endfunction()

# The include check runs with every build; an include against the table fails it.
add_custom_target(grabora_layer_check ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
  COMMENT "Checking includes against the layer table"
  VERBATIM)
