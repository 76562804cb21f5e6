# CMake generated Testfile for 
# Source directory: /work/wt-console
# Build directory: /work/wt-console/build-san
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("tests")
subdirs("fuzz")
