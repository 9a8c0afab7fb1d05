# Benchmark of the info window and the monthly overview (include from bench/CMakeLists.txt).
add_executable(bench_performance ${CMAKE_CURRENT_LIST_DIR}/bench_performance.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/test_env.cpp)
target_include_directories(bench_performance PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(bench_performance PRIVATE
  ZINTRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZINTRA_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(bench_performance PRIVATE zintra)
