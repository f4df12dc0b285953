// Streams JSON with an explicit nesting stack, so any depth of input prints without recursion.
// Scalars are encoded by nlohmann::json; this class only places them.
#pragma once

#include "platform/MapStringToString.h"
#include "platform/String.h"

#include <cstdint>
#include <string>
#include <vector>

class CJsonWriter {
public:
    explicit CJsonWriter(std::string& out)
        : m_out(out)
    {
    }

    void BeginObject() { Open('{'); }
    void EndObject() { Close(); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(); }
    void Key(const char* name);
    void String(const CString& text);
    void Number(std::int64_t value);
    // An object of the map's keys and values, in the map's order: any map walked by POSITION.
    template <typename Map>
    void StringMap(const Map& map)
    {
        BeginObject();
        CString key;
        CString value;
        for (POSITION pos = map.GetStartPosition(); pos;) {
            map.GetNextAssoc(pos, key, value);
            MapEntry(key, value);
        }
        EndObject();
    }
    // Closes everything still open, as after an early end of input.
    void CloseAll();

private:
    void MapEntry(const CString& key, const CString& value);
    void Open(char bracket);
    void Close();
    void BeforeValue();
    void NewLine();

    std::string& m_out;
    struct Level {
        char closer;
        bool empty;
    };
    std::vector<Level> m_levels;
    bool m_afterKey { false };
};
