#include "Exports.h"

#include <algorithm>
#include <string_view>

namespace {

UINT CopyText(std::u16string_view text, char16_t* buffer, UINT maxLength)
{
    if (buffer && maxLength > 0) {
        const size_t n = std::min<size_t>(text.size(), maxLength - 1);
        std::copy_n(text.data(), n, buffer);
        buffer[n] = 0;
    }
    return static_cast<UINT>(std::min<size_t>(text.size(), maxLength));
}

} // namespace

extern "C" {

UINT GetToolbarText(char16_t* buffer, UINT maxLength) { return CopyText(u"Ramulet", buffer, maxLength); }

UINT GetDescription(char16_t* buffer, UINT maxLength)
{
    return CopyText(u"The Ramulet displays links in a tree-like format.", buffer, maxLength);
}

// The constructor builds strings, the default tree and the breakpoint map: running out of memory there
// must give the host its failure result, not an exception through a C function.
CCorvaneExtension* CreateExtensionObject()
{
    try {
        return new CCorvaneExtension;
    } catch (...) {
        return nullptr;
    }
}

void DeleteExtensionObject(CCorvaneExtension* object) { delete object; }
}
