#include "main/program.h"

#include <cstdio>

namespace marlo::mainseq {

int RunProgram(int, char**) {
  std::puts("MARLO POKER");
  return 0;
}

}  // namespace marlo::mainseq
