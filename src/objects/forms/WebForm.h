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

    // Adds the object id to the members (once; never the form's own id);
    // true when it was added.
    virtual bool AddObject(int id);
    // Drops the object id from the members; true when it was listed.
    virtual bool RemoveObject(int id);

    // True when the rectangle lies strictly inside the form shrunk by its
    // border width.
    bool InDropArea(wxRect& rect) override;
    // Whether the members reach past the form's right and bottom edges.
    void NeedScrollBars();

    // The database password stays in the project but not in a template.
    wxArrayString TakeTemplateSecrets() override;
    void RestoreTemplateSecrets(const wxArrayString& secrets) override;

    // Member object ids in stacking order, bottom first.
    wxArrayInt MemberIds;

    // Editor state, not stored.
    bool Highlight = false;         // drawn as the drop target of a dragged object
    bool TabOrder = false;          // shows the members' tab numbers
    bool HorizontalScrollBar = false;
    bool VerticalScrollBar = false;
    int Overflow = 0;               // 2 and 3 show scroll bars (3 where needed)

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

// True for the kinds a visitor reaches with the Tab key: buttons, check
// boxes, radio buttons, combo and list boxes, edit boxes, file uploads and
// text areas.
bool HasTabIndex(CZelvanObject* object);
