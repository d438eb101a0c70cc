# Warnings and floating-point rules for our own targets.
add_library(qm_options INTERFACE)
target_compile_options(qm_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter -ffp-contract=off)
# Warnings stop CI, never a player's build with a newer compiler.
if(QM_WERROR)
  target_compile_options(qm_options INTERFACE -Werror)
endif()
if(QM_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug info made the
  # sanitizer tree the largest thing on a CI disk.
  target_compile_options(qm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  target_link_options(qm_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a static library for one module: qm_module(name SOURCES ... DEPS ...)
function(qm_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC qm_options ${M_DEPS})
endfunction()

# Adds a GoogleTest executable registered with CTest; LABELS go on every case.
function(qm_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE qm_options qm_test_log ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE QM_ASSET_DIR="${QM_ASSET_DIR}")
  # Every run gets a home and XDG folders of its own under the build folder,
  # so no test touches the user's data or settings.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/tools/scratch-home.sh;${PROJECT_BINARY_DIR}/test-homes")
  set(labels)
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QM_ASSET_DIR=${QM_ASSET_DIR}" ${labels})
endfunction()

# Tests of this folder that run a program directly (not through qm_test) get
# a home and XDG folders of their own too; call it after the folder's add_test.
function(qm_scratch_homes)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t ${tests})
    set(home ${PROJECT_BINARY_DIR}/test-homes/${t})
    file(MAKE_DIRECTORY ${home}/.local/share ${home}/.config ${home}/.cache)
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT
      "HOME=${home}" "XDG_DATA_HOME=${home}/.local/share" "XDG_CONFIG_HOME=${home}/.config"
      "XDG_CACHE_HOME=${home}/.cache" "XDG_STATE_HOME=${home}/.local/state")
  endforeach()
endfunction()

# Adds a Google Benchmark program: qm_bench(name SOURCES ... DEPS ...)
function(qm_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE qm_options ${B_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE QM_ASSET_DIR="${QM_ASSET_DIR}")
endfunction()
