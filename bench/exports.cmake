# Benchmark of the exports and the command-line list export; the latter talks
# to the private server of scripts/db.sh (MYSQL_UNIX_PORT).
find_package(benchmark REQUIRED)
add_executable(bench_exports ${CMAKE_CURRENT_LIST_DIR}/bench_exports.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/test_env.cpp)
target_include_directories(bench_exports PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_exports PRIVATE zintra benchmark::benchmark)
target_compile_definitions(bench_exports PRIVATE
  ZINTRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZINTRA_BINARY_DIR="${CMAKE_BINARY_DIR}")
