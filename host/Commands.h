// The host's verbs. Each takes the arguments after its name and throws HostError on failure.
#pragma once

#include "ExtensionInterface.h"

#include <vector>

using CommandArgs = std::vector<CString>;

void CommandNew(IPageObjectExtension& object, const CommandArgs& args);
void CommandResave(IPageObjectExtension& object, const CommandArgs& args);
void CommandShow(IPageObjectExtension& object, const CommandArgs& args);
void CommandPublish(IPageObjectExtension& object, const CommandArgs& args);
void CommandPreview(IPageObjectExtension& object, const CommandArgs& args);

struct HostCommand {
    const char16_t* name;
    void (*run)(IPageObjectExtension& object, const CommandArgs& args);
    const char16_t* usage;
};
