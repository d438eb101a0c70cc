qm_bench(anim_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimatorBench.cpp DEPS engine_anim)
