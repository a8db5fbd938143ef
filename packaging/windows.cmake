# Windows: Qt's own libraries and QML modules (and opengl32sw.dll, the software OpenGL that Qt
# falls back to without a graphics driver), and libmpv's DLL, go beside kinelo.exe; the
# installation file given at configure time (KINELO_INSTALL_INI) too, because on Windows the
# program reads it only from its own folder. The installer adds the Start menu entry.
find_program(WINDEPLOYQT windeployqt HINTS ${QT6_INSTALL_PREFIX}/bin REQUIRED)
install(CODE "
    execute_process(COMMAND \"${WINDEPLOYQT}\" --release --no-translations
        --qmldir \"${PROJECT_SOURCE_DIR}/src\"
        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kinelo.exe\"
        COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${MPV_DLL} DESTINATION ${CMAKE_INSTALL_BINDIR})
# The Visual C++ runtime (vcruntime140.dll, msvcp140.dll, ...) from the compiler that built the
# program, so that it runs where the redistributable was never installed.
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
include(InstallRequiredSystemLibraries)

set(KINELO_INSTALL_INI "" CACHE FILEPATH "The kinelo-install.ini the installer puts beside kinelo.exe")
if(KINELO_INSTALL_INI)
  install(FILES ${KINELO_INSTALL_INI} DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kinelo-install.ini)
else()
  message(WARNING "KINELO_INSTALL_INI is not set: the installer will carry no installation file")
endif()

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_EXECUTABLES kinelo Kinelo)
set(CPACK_NSIS_DISPLAY_NAME Kinelo)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/icons/kinelo.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\kinelo.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
