// corvane-host: loads the tree-menu module as the page builder does and runs one command.
#include "host/commandline/HostProgram.h"

int wmain(int argc, wchar_t** argv) { return RunHostProgram(argc, argv); }
