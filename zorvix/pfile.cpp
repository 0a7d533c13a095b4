#include "zorvix/pfile.h"

const char* pfile = nullptr;
