// boltdraw: draws DIN 2509 stud bolts chosen at the console through the libphfc library.
#include <iostream>

#include "boltdraw/mainflow.h"

int main() { RunBoltdraw(std::cin, std::cout); }
