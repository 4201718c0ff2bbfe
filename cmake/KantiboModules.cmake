# Each app/ module builds two static libraries from the files of its folder:
#   kantibo_<name>          its logic (standard library only, no Qt)
#   kantibo_<name>_windows  its windows (Qt Widgets), in windows/
# Files are globbed so a new source file needs no edit here.
#
# A module names the modules it may use (USES), and only those: their
# headers are reachable through include roots of their own, so an include
# of a module it does not list, above it or beside it, fails to compile.
# A module can list only modules declared before it, so the layers cannot
# form a cycle. Its windows may use its logic and the windows of the
# modules it lists.
#
#   kantibo_module(<name> FOLDER <folder under app/> USES <modules>...)

set(KANTIBO_APP_MODULES "")
set(KANTIBO_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/module-include)

function(kantibo_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "USES")
  if(NOT arg_FOLDER)
    set(arg_FOLDER ${name})
  endif()
  foreach(used IN LISTS arg_USES)
    if(NOT used IN_LIST KANTIBO_APP_MODULES)
      message(FATAL_ERROR "Module ${name} uses ${used}, which is not declared before it: "
                          "modules may only use the layers below them.")
    endif()
  endforeach()
  set(dir ${PROJECT_SOURCE_DIR}/app/${arg_FOLDER})

  # The module's include root: <root>/<folder> links to app/<folder>, so
  # "<folder>/File.h" resolves for the modules that list this one.
  set(root ${KANTIBO_INCLUDE_ROOTS}/${name})
  get_filename_component(link_parent ${root}/${arg_FOLDER} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${dir} ${root}/${arg_FOLDER} SYMBOLIC)

  file(GLOB logic_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT logic_sources)
    set(logic_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kantibo_${name} STATIC ${logic_sources})
  target_include_directories(kantibo_${name} PUBLIC ${root})

  file(GLOB window_sources CONFIGURE_DEPENDS ${dir}/windows/*.cpp ${dir}/windows/*.h)
  if(NOT window_sources)
    set(window_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kantibo_${name}_windows STATIC ${window_sources})
  set_target_properties(kantibo_${name}_windows PROPERTIES AUTOMOC ON)
  target_link_libraries(kantibo_${name}_windows PUBLIC kantibo_${name}
    Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::Multimedia)

  # PRIVATE: the used modules' headers reach this module alone, not the
  # modules above that list this one (static libraries still link through).
  foreach(used IN LISTS arg_USES)
    target_link_libraries(kantibo_${name} PRIVATE kantibo_${used})
    target_link_libraries(kantibo_${name}_windows PRIVATE kantibo_${used}_windows)
  endforeach()

  list(APPEND KANTIBO_APP_MODULES ${name})
  set(KANTIBO_APP_MODULES ${KANTIBO_APP_MODULES} PARENT_SCOPE)
endfunction()

# Everything, for the executable, the tests and the benchmarks.
function(kantibo_all_modules)
  add_library(kantibo_logic INTERFACE)
  add_library(kantibo_windows INTERFACE)
  foreach(a IN LISTS KANTIBO_APP_MODULES)
    target_link_libraries(kantibo_logic INTERFACE kantibo_${a})
    target_link_libraries(kantibo_windows INTERFACE kantibo_${a}_windows)
  endforeach()
endfunction()

# The three control libraries (scroll container, list-view printer, menu
# control): every .cpp/.h in the folder, Qt Widgets plus any extra links.
function(kantibo_control_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC Qt6::Widgets ${ARGN})
endfunction()
