// The editor's Publish... dialog: the folder the page goes into and the document around the menu, remembered
// per record in the host's profile.
#pragma once

#include "platform/win/Dialog.h"

struct PublishChoices {
    CString folder;
    CString title;  // empty: the menu's identifier
    CString lang { u"en" };
    CString label { u"Site menu" };
};

// What was chosen when the record (a full path) was published last; the defaults the first time.
PublishChoices LoadPublishChoices(const CString& record);
void StorePublishChoices(const CString& record, const PublishChoices& choices);

class CPublishDialog : public CDialog {
public:
    CPublishDialog(CWnd* parent, PublishChoices choices);

    PublishChoices m_choices;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();

    DECLARE_MESSAGE_MAP()
};
