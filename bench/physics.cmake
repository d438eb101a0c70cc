# Physics query mix in a city of static boxes, against raw Bullet.
qm_bench(bench_physics
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics/QueryMixBench.cpp
  DEPS engine_physics engine_core PkgConfig::BULLET)
