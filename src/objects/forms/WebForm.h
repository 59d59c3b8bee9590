#pragma once

#include <wx/dynarray.h>

#include "document/ZelvanObject.h"

// The form container: groups input fields, which it names by object id.
class CWebForm : public CZelvanObject
{
public:
    CWebForm();
    explicit CWebForm(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    // Adds the object id to the members (once; never the form's own id).
    virtual void AddObject(int id);
    // Drops the object id from the members.
    virtual void RemoveObject(int id);

    // The database password stays in the project but not in a template.
    wxArrayString TakeTemplateSecrets() override;
    void RestoreTemplateSecrets(const wxArrayString& secrets) override;

    // Member object ids in stacking order, bottom first.
    wxArrayInt MemberIds;

    // Settings of the built-in form processor and of web storage.
    bool EnableFormProcessor = false;
    bool WebStorage = false;
    wxString EmailAddress;
    wxString EmailCC;
    wxString EmailBCC;
    wxString Subject;
    wxString Message;
    wxString SuccessPage;           // link string
    wxString ErrorPage;             // link string
    wxString AcceptCharset;
    bool UploadFilesToFolder = false;
    wxString UploadFolder;
    bool Csv = false;
    wxString CsvFileName;
    int CsvSeparator = 0;           // 0 ",", 1 ";", 2 "|"
    bool MySQL = false;
    wxString MySQLDatabase;
    wxString MySQLPassword;
    wxString MySQLServer;
    wxString MySQLTable;
    wxString MySQLUserName;
    bool AutoResponder = false;
    wxString AutoResponderFrom;
    wxString AutoResponderMessage;
    wxString AutoResponderSubject;
    bool KeepUploadFileNames = false;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebForm);
};
