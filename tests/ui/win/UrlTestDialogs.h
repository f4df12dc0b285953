// Identifiers of the URL history test's dialog template.
#pragma once

#define IDD_URL_TEST 201
#define IDC_URL_BOX 5040
