// The real module, loaded by file name from beside the test program, with its exports.
#pragma once

#include "host/module/ExtensionInterface.h"

#include <gtest/gtest.h>

#include <string>

inline std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path);
    return text.substr(0, text.rfind(L'\\') + 1);
}

inline HMODULE RamuletModule()
{
    static HMODULE module = LoadLibraryW((ProgramFolder() + L"Ramulet.ukvx").c_str());
    return module;
}

template <typename Fn>
Fn RamuletExport(const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(RamuletModule(), name)));
}

// An object created and deleted through the exports, seen through the host's declaration.
struct HostObject {
    HostObject()
        : object(RamuletExport<CreateExtensionObjectFn>("CreateExtensionObject")())
    {
    }
    ~HostObject() { RamuletExport<DeleteExtensionObjectFn>("DeleteExtensionObject")(object); }
    IPageObjectExtension* operator->() const { return object; }
    IPageObjectExtension* object;
};
