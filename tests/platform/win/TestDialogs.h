// Identifiers of the platform tests' dialog templates.
#pragma once

#define IDD_TEST_FORM 100
#define IDD_TEST_PAGE_FIRST 101
#define IDD_TEST_PAGE_SECOND 102
#define IDD_TEST_BOX 103

#define IDC_NUMBER 1001
#define IDC_TEXT 1002
#define IDC_CHOICE 1003
#define IDC_TARGET 1004
#define IDC_PRESS 1005
#define IDC_TREE 1006
#define IDC_REFLECT 1007
#define IDC_THROW 1008

// The page controls have numbers of their own, so finding one by number also tells whether its
// page exists.
#define IDC_FIRST_TEXT 1101
#define IDC_SECOND_NUMBER 1201
