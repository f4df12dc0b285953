// The tool's verbs behind the system's own entry point, with the arguments in UTF-8.
#pragma once

int ToolMain(int argc, char** argv);
