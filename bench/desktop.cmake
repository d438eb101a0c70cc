if(TARGET qm_desktop)
  # Needs a display: xvfb-run -a build/default/bench/renderer_bench
  qm_bench(renderer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RendererBench.cpp DEPS qm_desktop qm_scenes qm_data)
endif()
