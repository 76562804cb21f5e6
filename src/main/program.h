// The program's entry: runs one visit and returns the process exit status.
#pragma once

namespace marlo::mainseq {

int RunProgram(int argc, char** argv);

}  // namespace marlo::mainseq
