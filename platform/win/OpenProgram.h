// Whether a program is registered to open a type of file, as the shell would open it. For a type without one
// ShellExecute fails with SE_ERR_NOASSOC, or Windows offers to pick a program instead; and Wine's own classes send
// PDF files and web pages to winebrowser, which hands them on to xdg-open whether or not anything there opens
// them. The registration is looked up first, so that the user can be told in the program's own words.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"

// The extension with its dot (".pdf"). Tests only: while the environment variable RAMULET_TEST_WINDOWS_SHELL
// holds "no-program=EXT" (several separated by ";"), the answer for EXT is Windows' where no program for it is
// installed: AssocQueryString's ERROR_NO_ASSOCIATION. Read at each call, so that a test may set it for one.
PLATFORM_API bool IsOpenProgramRegistered(const wchar_t* extension);
