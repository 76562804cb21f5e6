#include "main/program.h"

int main(int argc, char** argv) { return marlo::mainseq::RunProgram(argc, argv); }
