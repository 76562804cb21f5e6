// The smallest C++ program built like the door (same compiler, options and standard library):
// the floor that the door's start-up time and memory are measured beside.
#include <iostream>

int main() {
  std::cout << "Hello, caller\n";
  return 0;
}
