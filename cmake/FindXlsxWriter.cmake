# Finds libxlsxwriter and defines the imported target XlsxWriter::XlsxWriter.
#
# Looks first where pkg-config points (xlsxwriter.pc: the Debian package, or a build installed
# into a prefix named by PKG_CONFIG_PATH or PKG_CONFIG_LIBDIR), then for the header and the
# library under CMAKE_PREFIX_PATH and the system folders, so a library built from source into a
# prefix is found too, also when cross-building (CMAKE_FIND_ROOT_PATH applies). A static library
# brings its own dependencies: zlib always, and minizip where pkg-config says it was built
# against the system's minizip.
include(FindPackageHandleStandardArgs)

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_XLSXWRITER QUIET xlsxwriter)
endif()

find_path(XlsxWriter_INCLUDE_DIR NAMES xlsxwriter.h HINTS ${PC_XLSXWRITER_INCLUDE_DIRS})
find_library(XlsxWriter_LIBRARY NAMES xlsxwriter HINTS ${PC_XLSXWRITER_LIBRARY_DIRS})

if(XlsxWriter_INCLUDE_DIR AND EXISTS "${XlsxWriter_INCLUDE_DIR}/xlsxwriter.h")
  file(STRINGS "${XlsxWriter_INCLUDE_DIR}/xlsxwriter.h" _xlsxwriter_version_line
    REGEX "^#define LXW_VERSION \"[^\"]+\"")
  string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" XlsxWriter_VERSION "${_xlsxwriter_version_line}")
endif()

find_package_handle_standard_args(XlsxWriter
  REQUIRED_VARS XlsxWriter_LIBRARY XlsxWriter_INCLUDE_DIR
  VERSION_VAR XlsxWriter_VERSION)

if(XlsxWriter_FOUND AND NOT TARGET XlsxWriter::XlsxWriter)
  add_library(XlsxWriter::XlsxWriter UNKNOWN IMPORTED)
  set_target_properties(XlsxWriter::XlsxWriter PROPERTIES
    IMPORTED_LOCATION "${XlsxWriter_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${XlsxWriter_INCLUDE_DIR}")
  # An import library for a DLL (.dll.a, .lib beside a .dll) needs nothing more; an archive does.
  if(XlsxWriter_LIBRARY MATCHES "\\.a$" AND NOT XlsxWriter_LIBRARY MATCHES "\\.dll\\.a$")
    find_package(ZLIB REQUIRED)
    set(_xlsxwriter_deps ZLIB::ZLIB)
    if("minizip" IN_LIST PC_XLSXWRITER_STATIC_LIBRARIES)
      find_library(XlsxWriter_MINIZIP_LIBRARY NAMES minizip REQUIRED)
      list(PREPEND _xlsxwriter_deps "${XlsxWriter_MINIZIP_LIBRARY}")
    endif()
    set_property(TARGET XlsxWriter::XlsxWriter PROPERTY INTERFACE_LINK_LIBRARIES ${_xlsxwriter_deps})
  endif()
endif()

mark_as_advanced(XlsxWriter_INCLUDE_DIR XlsxWriter_LIBRARY XlsxWriter_MINIZIP_LIBRARY)
