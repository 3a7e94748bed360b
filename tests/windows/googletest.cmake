# GoogleTest for the Windows build, compiled from Debian's googletest sources
# with the cross compiler (Debian ships no mingw build of it).
set(GNX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${GNX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest's own code is not held to the project's warning flags.
foreach(t gtest gtest_main)
  target_compile_options(${t} PRIVATE -w)
endforeach()

# Core tests that are not built for Windows besides the posix_* ones (the
# termios backend's own), each for its reason:
set(GNX_WINDOWS_SKIPPED_TESTS
  # The POSIX writer's temporary files, modes and owners, a forked writer
  # killed halfway and a full tmpfs; the Win32 writer has
  # files/win32_atomic_file_writer_test.
  files/atomic_file_writer_test
)
