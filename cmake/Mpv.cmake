# libmpv as the target Mpv::Mpv. On Linux pkg-config knows it; on Windows the development files
# (the header folder mpv/ and an import library made from mpv.def) are found under MPV_DIR or
# CMAKE_PREFIX_PATH, and the DLL beside them is installed with the program.
if(WIN32)
  find_path(MPV_INCLUDE_DIR mpv/client.h HINTS ${MPV_DIR} PATH_SUFFIXES include REQUIRED)
  find_library(MPV_LIBRARY NAMES mpv libmpv HINTS ${MPV_DIR} PATH_SUFFIXES lib REQUIRED)
  find_file(MPV_DLL NAMES libmpv-2.dll mpv-2.dll HINTS ${MPV_DIR} PATH_SUFFIXES bin . REQUIRED)
  add_library(Mpv::Mpv UNKNOWN IMPORTED)
  set_target_properties(Mpv::Mpv PROPERTIES
      IMPORTED_LOCATION ${MPV_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${MPV_INCLUDE_DIR})
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
  add_library(Mpv::Mpv ALIAS PkgConfig::MPV)
endif()
