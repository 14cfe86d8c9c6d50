# Warnings and sanitizers shared by every target of the tree.
add_library(kest_options INTERFACE)
target_include_directories(kest_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kest_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(KEST_WERROR)
  target_compile_options(kest_options INTERFACE -Werror)
endif()
if(KEST_SANITIZE)
  target_compile_options(kest_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kest_options INTERFACE -fsanitize=address,undefined)
endif()

# kest_thread_allocator(<program>)
# The program's malloc and free are mimalloc's: with glibc's, print threads waited on each other's
# arena locks (a block freed by another thread than the one that took it), and eight threads printed
# little more than three. Linked even where nothing names it, so that it replaces the allocator of
# every library in the process. Not under the sanitizers, whose allocator checks every block.
function(kest_thread_allocator program)
  if(NOT KEST_SANITIZE)
    target_link_libraries(${program} PRIVATE "-Wl,--push-state,--no-as-needed" mimalloc "-Wl,--pop-state")
  endif()
endfunction()

# kest_library(NAME <target> [EXCLUDE <subdir>...] [DEPS <targets>...] [PUBLIC_DEPS <targets>...])
# One static library from every .cpp below the current folder, sub-libraries excluded. It links what
# it uses PRIVATE (DEPS), so no library reaches a layer it does not name; PUBLIC_DEPS are only the
# outside libraries whose headers its own headers include.
function(kest_library)
  cmake_parse_arguments(ARG "" "NAME" "EXCLUDE;DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
  set(has_cpp ${sources})
  list(FILTER has_cpp INCLUDE REGEX "\\.cpp$")
  if(has_cpp)
    add_library(${ARG_NAME} STATIC ${sources})
    target_link_libraries(${ARG_NAME} PUBLIC kest_options ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_link_libraries(${ARG_NAME} INTERFACE kest_options ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
  endif()
endfunction()

# kest_test(NAME <target> DIR <folder under tests/> DEPS <targets>...)
# One GoogleTest program from every .cpp in tests/<folder>.
function(kest_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE kest_options kest_test_support ${ARG_DEPS}
                        GTest::gmock GTest::gtest)
  gtest_discover_tests(${ARG_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    # One variable only: the discovery passes a list of them on as separate properties.
    # The test main selects the offscreen platform itself. Leak reports carry whole stacks
    # (fontconfig has no frame pointers), so that the suppressions can name the caches they are for.
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"
    DISCOVERY_TIMEOUT 60)
endfunction()
