# The build's version (project(... VERSION)) as a header for --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/myzintra_version.h.in
               ${CMAKE_BINARY_DIR}/generated/myzintra_version.h @ONLY)
target_include_directories(zintra_app PUBLIC ${CMAKE_BINARY_DIR}/generated)
