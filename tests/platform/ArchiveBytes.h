// Expected archive bytes, composed in tests straight from the stored-format rules.
#pragma once

#include "platform/Archive.h"

#include <cstdint>
#include <string>
#include <vector>

struct ArchiveBytes {
    std::vector<std::uint8_t> bytes;

    ArchiveBytes& Byte(std::uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    ArchiveBytes& Word(std::uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
    ArchiveBytes& Dword(std::uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
    ArchiveBytes& Int(int v) { return Dword(static_cast<std::uint32_t>(v)); }
    // Wide mark FF FFFE, then the length, then the units.
    ArchiveBytes& String(const std::u16string& s)
    {
        Byte(0xFF).Word(0xFFFE);
        if (s.size() < 255)
            Byte(static_cast<std::uint8_t>(s.size()));
        else if (s.size() < 0xFFFE)
            Byte(0xFF).Word(static_cast<std::uint16_t>(s.size()));
        else
            Byte(0xFF).Word(0xFFFF).Dword(static_cast<std::uint32_t>(s.size()));
        for (char16_t c : s)
            Word(c);
        return *this;
    }
    ArchiveBytes& Count(std::uint32_t n) { return n < 0xFFFF ? Word(static_cast<std::uint16_t>(n)) : Word(0xFFFF).Dword(n); }
};

// Hands an archive loading from the bytes to load.
template <typename Load>
void LoadFrom(const std::vector<std::uint8_t>& bytes, Load load)
{
    CMemFile memory(bytes.data(), bytes.size());
    CArchive ar(&memory, CArchive::load);
    load(ar);
}

// What an object or value stores, as bytes.
template <typename Store>
std::vector<std::uint8_t> Stored(Store store)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        store(ar);
        ar.Close();
    }
    return memory.Data();
}
