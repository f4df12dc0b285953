// The recovery copy of a record: the editor's unsaved changes, kept beside the record ("NAME.recovery") when
// a sign-out, a restart, an update or a closing console ends the session, so that whatever ends the editor
// first loses nothing; the next edit of that record offers them.
#pragma once

#include "platform/String.h"

#include <optional>
#include <vector>

CString RecoveryCopyPath(const CString& record);
// Writes the record through the host's safe writer; throws HostError when it cannot.
void KeepRecoveryCopy(const CString& record, const std::vector<unsigned char>& bytes);
// The copy's bytes, or nothing when there is none; throws HostError when one is there but cannot be read.
std::optional<std::vector<unsigned char>> ReadRecoveryCopy(const CString& record);
// Removes the copy, if there is one; a copy that cannot be removed stays (and is offered again).
void ForgetRecoveryCopy(const CString& record);
