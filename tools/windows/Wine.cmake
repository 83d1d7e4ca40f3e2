# Included by the top CMakeLists.txt when cross-building for Windows: the build's tools and
# tests are Windows programs, run under Wine through the script made here.

get_filename_component(CORVALDA_WIN_QT "${Qt6_DIR}/../../.." ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
  OUTPUT_VARIABLE CORVALDA_WIN_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(CORVALDA_WIN_GCC_DLLS "${CORVALDA_WIN_LIBGCC}" DIRECTORY)
set(CORVALDA_WIN_RUNTIME_DLLS /usr/${TOOLCHAIN_PREFIX}/lib)
if(NOT TOOLCHAIN_PREFIX)
  set(CORVALDA_WIN_RUNTIME_DLLS /usr/x86_64-w64-mingw32/lib)
endif()

# The offscreen platform reads fonts from one folder only: the Liberation and DejaVu fonts
# the Linux build uses, gathered by links.
set(CORVALDA_WIN_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${CORVALDA_WIN_FONTS})
file(GLOB corvalda_fonts /usr/share/fonts/truetype/liberation2/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf)
if(NOT corvalda_fonts)
  message(FATAL_ERROR "The Liberation and DejaVu fonts are missing (fonts-liberation2, fonts-dejavu-core)")
endif()
foreach(font ${corvalda_fonts})
  get_filename_component(font_name ${font} NAME)
  file(CREATE_LINK ${font} ${CORVALDA_WIN_FONTS}/${font_name} SYMBOLIC)
endforeach()

set(CORVALDA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# Linked into every program that runs under Wine here: tests and build-time tools.
set(CORVALDA_WINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/wine_fonts.cpp)
