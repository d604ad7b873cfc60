# The layout classes of the forms' .ui files, for forms that hold them as
# members: whoever includes such a form's header includes its layout class
# too. uic writes them to the build folder of the folder that builds the target;
# they are included under that folder's name (suite/ui_FormaMaestro.h), so that
# no other header of the same name can stand in for them.
function(ov_form_layouts target)
  qt_wrap_ui(headers ${ARGN})
  target_sources(${target} PRIVATE ${headers})
  get_filename_component(root ${CMAKE_CURRENT_BINARY_DIR} DIRECTORY)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# One shared library per platform folder, built from every source in that folder.
# Globbing keeps the folder the single list of what belongs to the library.
function(ov_platform_library name)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT srcs)
    message(FATAL_ERROR "The platform folder ${CMAKE_CURRENT_SOURCE_DIR} holds no sources for ${name}")
  endif()
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/platform)
  set(forms ${srcs})
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  if(forms)
    ov_form_layouts(${name} ${forms})
  endif()
  target_link_libraries(${name} PUBLIC ${A_LINK})
endfunction()

# One GoogleTest executable per test folder (test_X is built from tests/X/);
# every test runs offscreen.
function(ov_test_folder name)
  cmake_parse_arguments(A "" "" "LINK;PROPERTIES" ${ARGN})
  string(REGEX REPLACE "^test_" "" folder ${name})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    message(FATAL_ERROR "The test folder ${dir} holds no sources for ${name}")
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ov_test_main ${A_LINK})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${A_PROPERTIES})
endfunction()
