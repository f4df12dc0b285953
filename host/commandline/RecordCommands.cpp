#include "host/common/Commands.h"

#include "host/common/Console.h"
#include "host/common/HostError.h"
#include "host/publish/PublishRecovery.h"
#include "host/files/RecordFile.h"

void CommandNew(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args)
{
    if (args.size() != 1)
        throw HostError { u"usage: new RECORD" };
    RefuseWhilePublishPending(args[0]);
    StoreRecordFile(object, args[0]);
}

void CommandResave(const CExtensionModule&, IPageObjectExtension& object, const CommandArgs& args)
{
    if (args.size() != 2)
        throw HostError { u"usage: resave IN OUT" };
    RefuseWhilePublishPending(args[1]);
    const RecordFileRead read = LoadRecordFile(object, args[0]);
    if (!read.warning.IsEmpty())
        WriteError(read.warning);
    RefuseNewerWriteBack(args[0], read);
    StoreRecordFile(object, args[1]);
}
