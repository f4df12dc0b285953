#include "Inspect.h"

#include "JsonWriter.h"
#include "preview/IconTable.h"

int InspectIcons(std::string& out)
{
    CJsonWriter json(out);
    json.BeginArray();
    for (int row = 0; row < GetIconCount(); ++row) {
        json.BeginArray();
        json.String(GetIconName(row));
        json.Number(GetGlyphByIndex(row)[0]);
        json.EndArray();
    }
    json.EndArray();
    out += '\n';
    return 0;
}
