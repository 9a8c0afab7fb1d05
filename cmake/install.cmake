# cmake --install: the two programs, the schema and an example settings
# file, the man pages and the README, in the usual places below the prefix.
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
include(GNUInstallDirs)

install(TARGETS MyZintra ZinToMy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# MyZintra looks for the example beside its bin/ directory: share/myzintra/.
install(FILES ${CMAKE_SOURCE_DIR}/portfolio/schema.sql
              ${CMAKE_SOURCE_DIR}/examples/MyZintra.Cfg.example
              ${CMAKE_SOURCE_DIR}/examples/Kursquellen.Cfg.example
        DESTINATION ${CMAKE_INSTALL_DATADIR}/myzintra)
install(FILES ${CMAKE_SOURCE_DIR}/man/MyZintra.1 ${CMAKE_SOURCE_DIR}/man/ZinToMy.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/myzintra)
