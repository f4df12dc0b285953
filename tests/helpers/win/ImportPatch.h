// Replaces, for as long as it lives, the address the running program calls for one function of a system
// DLL (its import table entry), so that a test can stand in a double of Windows' behaviour where Wine
// behaves otherwise. Only the program's own imports change: code in other DLLs calls the real function.
#pragma once

#include <windows.h>

#include <cstring>

class ImportPatch {
public:
    ImportPatch(const char* dll, const char* function, void* replacement)
    {
        auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name; ++entry) {
            if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), dll) != 0)
                continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
            auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++addresses) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                    m_slot = &addresses->u1.Function;
                    m_original = reinterpret_cast<void*>(*m_slot);
                    Write(reinterpret_cast<ULONG_PTR>(replacement));
                    return;
                }
            }
        }
    }
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    ~ImportPatch()
    {
        if (m_slot)
            Write(reinterpret_cast<ULONG_PTR>(m_original));
    }

    // False when the program does not import the function from that DLL.
    bool Patched() const { return m_slot != nullptr; }
    void* Original() const { return m_original; }

private:
    void Write(ULONG_PTR address)
    {
        DWORD old = 0;
        ::VirtualProtect(m_slot, sizeof(*m_slot), PAGE_READWRITE, &old);
        *m_slot = address;
        ::VirtualProtect(m_slot, sizeof(*m_slot), old, &old);
    }

    ULONG_PTR* m_slot { nullptr };
    void* m_original { nullptr };
};
