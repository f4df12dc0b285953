// The host's command line: the verb and its options, run against one object of the module.
#pragma once

// 0 when the command succeeded; 1 with the reason on standard error when anything failed, running out of
// memory included. No exception leaves it.
int RunCommandLine(int argc, wchar_t** argv);
