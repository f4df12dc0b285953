// Resource identifiers of the module's resource script.
#pragma once

#define IDB_TOOLBAR 31603
