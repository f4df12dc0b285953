#include "inspect/DriveFolders.h"

CString WinePrefix() { return CString(); }
