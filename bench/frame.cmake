# The whole frame of a crowded day in the largest authored city.
qm_bench(whole_frame_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame/WholeFrameBench.cpp
  DEPS qm_scenes qm_ui qm_data qm_level qm_combat qm_services engine engine_nav engine_physics engine_anim engine_ik engine_citygen engine_core)
