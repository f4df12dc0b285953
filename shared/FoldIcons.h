// The fold icons' classes, as the module's script puts them on a branch and the host's layer swaps them.
#pragma once

#include "platform/Characters.h"
#include "platform/String.h"

// A stored icon name as it stands in script strings and a class attribute: every character that no icon name
// uses is dropped, so a name cannot end either.
inline CString FoldIconName(const CString& stored)
{
    CString name;
    for (int i = 0; i < stored.GetLength(); ++i) {
        if (IsNameCharacter(stored[i]))
            name += stored[i];
    }
    return name;
}

// The classes a fold icon swaps when its branch opens or closes: "fa-OPENED fa-CLOSED".
inline CString FoldIconSwap(const CString& storedOpened, const CString& storedClosed)
{
    return u"fa-" + FoldIconName(storedOpened) + u" fa-" + FoldIconName(storedClosed);
}
