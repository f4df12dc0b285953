// The folder the user started the host in. Wine starts a program whose folder it cannot enter (a path longer
// than about 260 characters) in the Windows folder instead, where a relative path would then name a file.
#pragma once

// With CORVANE_START_FOLDER set (./corvane sets it to the Unix folder it was started in): makes that folder
// the current one when the process was started elsewhere, or throws HostError when it cannot be entered.
// Without it, or on Windows itself, changes nothing.
void EnterStartFolder();
