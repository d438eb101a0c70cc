# Warnings and floating-point rules for our own targets.
add_library(qm_options INTERFACE)
target_compile_options(qm_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter -ffp-contract=off)
# Warnings stop CI, never a player's build with a newer compiler.
if(QM_WERROR)
  target_compile_options(qm_options INTERFACE -Werror)
endif()
if(QM_SANITIZE)
  target_compile_options(qm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(qm_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a static library for one module: qm_module(name SOURCES ... DEPS ...)
function(qm_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC qm_options ${M_DEPS})
endfunction()

# Adds a GoogleTest executable registered with CTest.
function(qm_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE qm_options ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE QM_ASSET_DIR="${QM_ASSET_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QM_ASSET_DIR=${QM_ASSET_DIR}")
endfunction()

# Adds a Google Benchmark program: qm_bench(name SOURCES ... DEPS ...)
function(qm_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE qm_options ${B_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE QM_ASSET_DIR="${QM_ASSET_DIR}")
endfunction()
