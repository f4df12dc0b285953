#include "inspect/ToolMain.h"

#include "platform/Unicode.h"
#include "platform/win/WideText.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <string>
#include <vector>

// Windows gives the arguments in UTF-16; records and JSON pass through standard input and output as bytes.
int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i)
        words.push_back(Utf16ToUtf8(std::u16string_view(AfxU(argv[i]))));
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return ToolMain(argc, pointers.data());
}
