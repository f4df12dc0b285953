// A failed command: the message goes to standard error and the host exits with status 1.
#pragma once

#include "platform/String.h"

struct HostError {
    CString message;
};
