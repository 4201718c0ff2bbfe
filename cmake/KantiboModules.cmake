# Each app/ folder builds two static libraries from the files it holds:
#   kantibo_<name>          its logic (standard library only, no Qt)
#   kantibo_<name>_windows  its windows (Qt Widgets), in windows/
# Files are globbed so a new source file needs no edit here.
set(KANTIBO_APP_MODULES core platform voices mixing styles events playback mainwindow)

function(kantibo_module name)
  set(dir ${PROJECT_SOURCE_DIR}/app/${name})
  file(GLOB logic_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT logic_sources)
    set(logic_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kantibo_${name} STATIC ${logic_sources})
  target_include_directories(kantibo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/midifile/include)
  set_target_properties(kantibo_${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)

  file(GLOB window_sources CONFIGURE_DEPENDS ${dir}/windows/*.cpp ${dir}/windows/*.h)
  if(NOT window_sources)
    set(window_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(kantibo_${name}_windows STATIC ${window_sources})
  set_target_properties(kantibo_${name}_windows PROPERTIES AUTOMOC ON LINK_INTERFACE_MULTIPLICITY 4)
  target_link_libraries(kantibo_${name}_windows PUBLIC kantibo_${name}
    Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::Multimedia)
endfunction()

# Logic folders call each other (the pipeline calls voice conversion, which
# reads the module state of core): static libraries may form such a cycle.
function(kantibo_link_modules)
  foreach(a IN LISTS KANTIBO_APP_MODULES)
    foreach(b IN LISTS KANTIBO_APP_MODULES)
      if(NOT a STREQUAL b)
        target_link_libraries(kantibo_${a} PUBLIC kantibo_${b})
        target_link_libraries(kantibo_${a}_windows PUBLIC kantibo_${b}_windows)
      endif()
    endforeach()
  endforeach()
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
