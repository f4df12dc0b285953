// The host's verbs. Each gets the loaded module, a fresh object from it and the arguments after its name,
// and throws HostError on failure.
#pragma once

#include "host/module/ExtensionModule.h"

#include <vector>

using CommandArgs = std::vector<CString>;

void CommandNew(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args);
void CommandResave(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args);
void CommandShow(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args);
void CommandPublish(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args);
void CommandPreview(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args);
void CommandEdit(const CExtensionModule& module, IPageObjectExtension& object, const CommandArgs& args);

struct HostCommand {
    const char16_t* name;
    void (*run)(const CExtensionModule& module, IPageObjectExtension& object, const CommandArgs& args);
    const char16_t* usage;
};
