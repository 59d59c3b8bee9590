#pragma once

// Driving dialogs built in code as a user does: choosing list entries,
// pressing buttons, and page objects the dialogs look for by class name.

#include "document/ZelvanObject.h"
#include "support/ControlEvents.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

// Chooses the entry and lets the dialog handle the choice.
inline void Choose(wxChoice* choice, int entry)
{
    choice->SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(entry);
    event.SetString(choice->GetString(static_cast<unsigned>(entry)));
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

// Presses the dialog's button with that id.
inline void Press(wxDialog* dialog, int id)
{
    ClickButton(dialog, id);
}

// What showing the dialog does before the user sees it.
inline void ShowValues(wxDialog* dialog)
{
    dialog->TransferDataToWindow();
}

// Chooses the path in a file dialog. The toolkit's file chooser takes the
// path over only once it has read the folder, so the events run until then.
class ChooseFile : public wxExpectModalBase<wxFileDialog>
{
public:
    explicit ChooseFile(const wxString& path) : m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        dialog->SetPath(m_path);
        for (int i = 0; i < 200 && dialog->GetPath() != m_path; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
        EXPECT_EQ(dialog->GetPath(), m_path);
        return wxID_OK;
    }

private:
    wxString m_path;
};

// The class information bookmarks are recognised by: the real bookmark kind
// when the program has one, else a stand-in registered under its name.
inline const wxClassInfo* BookmarkClass()
{
    if (const wxClassInfo* real = wxClassInfo::FindClass("CWebBookmark"))
        return real;
    static wxClassInfo standIn(wxT("CWebBookmark"), CLASSINFO(CZelvanObject), nullptr, sizeof(CZelvanObject),
                               nullptr);
    return &standIn;
}

class CBookmarkStandIn : public CZelvanObject
{
public:
    wxClassInfo* GetClassInfo() const override { return const_cast<wxClassInfo*>(BookmarkClass()); }
};

// A bookmark (anchor) object; adding it to a page gives it a unique name, so
// the anchor name is set after that.
inline CZelvanObject* NewBookmark()
{
    const wxClassInfo* info = BookmarkClass();
    CZelvanObject* bookmark = nullptr;
    if (info->IsDynamic())
        bookmark = wxDynamicCast(info->CreateObject(), CZelvanObject);
    if (!bookmark)
        bookmark = new CBookmarkStandIn;
    return bookmark;
}
