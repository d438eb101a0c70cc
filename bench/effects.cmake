qm_bench(effects_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/effects/EffectsBench.cpp
  DEPS engine_camera engine_ik engine_media)
