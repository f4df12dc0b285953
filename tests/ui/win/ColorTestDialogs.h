// Identifiers of the colour tests' dialog template.
#pragma once

#define IDD_COLOR_TEST 200

#define IDC_PICKER 1301
#define IDC_PICKER_DISABLED 1302
