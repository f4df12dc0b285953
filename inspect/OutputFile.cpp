#include "inspect/OutputFile.h"

#include "platform/FileLayer.h"

bool WriteOutputFile(const CString& path, std::string_view bytes, const char16_t* what, CString& error)
{
    const FileWriteResult result = AfxWriteFileBeside(path, bytes, [] {
        PauseForTests();
        return !WasInterrupted();
    });
    if (result.end == FileWriteResult::written)
        return true;
    if (result.end == FileWriteResult::interrupted)
        error = u"interrupted";
    else
        error.Format(u"%s: cannot write the %s: %s", path, what, result.reason);
    return false;
}
