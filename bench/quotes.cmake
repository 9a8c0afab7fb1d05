# Benchmark of the quote import; include() it from bench/CMakeLists.txt.
add_executable(bench_quotes ${CMAKE_SOURCE_DIR}/bench/bench_quotes.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/test_env.cpp)
target_include_directories(bench_quotes PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_quotes PRIVATE zintra)
target_compile_definitions(bench_quotes PRIVATE
  ZINTRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZINTRA_BINARY_DIR="${CMAKE_BINARY_DIR}")
