# CMake generated Testfile for 
# Source directory: /work/wt-console/tests
# Build directory: /work/wt-console/build-san/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-console/build-san/tests/test_platform[1]_include.cmake")
