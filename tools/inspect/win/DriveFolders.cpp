#include "tools/inspect/DriveFolders.h"

CString WinePrefix() { return CString(); }
