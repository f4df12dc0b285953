// The version every binary of the build carries in its version resource (platform/win/VersionInfo.rc) and
// the host's manifest names: the numbers of the file and of the product alike.
#pragma once

#define RAMULET_VERSION_NUMBERS 1, 0, 0, 0
#define RAMULET_VERSION_TEXT "1.0.0.0"
