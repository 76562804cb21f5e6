#include <iostream>
#include <string>
#include <vector>

#include "sysop/sysop_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return marlo::sysop::RunSysop(args, std::cout, std::cerr);
}
