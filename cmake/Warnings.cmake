# Warnings for every target of the project; CI turns them into errors.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(GLINT_WERROR)
  add_compile_options(-Werror)
endif()
if(GLINT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GLINT_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# glint_add_tests(<folder-library>) builds every tests/*.cpp of the calling folder into one
# GoogleTest program named <library>_tests, run headless by CTest, with the shared fakes of testing/.
function(glint_add_tests lib)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${lib}_tests ${_srcs})
  target_link_libraries(${lib}_tests PRIVATE ${lib} ${ARGN} glint_testing GTest::gtest GTest::gtest_main)
  target_compile_definitions(${lib}_tests PRIVATE GLINT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${lib}_tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
