# CMake generated Testfile for 
# Source directory: /work/wt-console/fuzz
# Build directory: /work/wt-console/build-san/fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
