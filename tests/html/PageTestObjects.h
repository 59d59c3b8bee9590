/*
 * Gives generator tests page objects whose answers are plain fields. CPageTestObject returns them
 * from the virtual calls it overrides and notes what its file copy call received; PageTestObjects
 * creates such objects, keeps them in page order and deletes them at the end.
 */
#pragma once

#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "html/HtmlGenerator.h"

#include <wx/string.h>

#include <functional>
#include <string>

// A page object whose contributions to the page are set by the test.
class CPageTestObject : public CZelvanObject
{
public:
    explicit CPageTestObject(const wxRect& rect, const wxString& name = "obj") : CZelvanObject(rect)
    {
        Name = name;
    }

    // Fragment is run at each call, so a container can lay out its children at the moment it is
    // asked.
    wxString GetHTMLCode(bool) override { return Fragment ? Fragment() : Html; }
    wxString GetHeaderHTML() override { return Header; }
    wxString GetStartofPageHTML() override { return StartOfPage; }
    wxString GetBeforeStylesHTML() override { return BeforeStyles; }
    wxString GetDocumentReadyScript() override { return Ready; }
    wxString GetCSS() override { return Css; }
    wxString GetBkColor() override { return BkColor; }
    wxString GetBkImage() override { return BkImage; }
    wxString GetCustomStyle() override { return Custom; }
    bool UseDIV() override { return Div; }
    bool CopyObjectSpecificFiles(wxString& folder, bool onlyModified) override
    {
        // No file is copied: the call is counted, its arguments are kept until the next one, and
        // CopyResult lets a test report failure.
        ++Copies;
        CopiedTo = folder;
        OnlyModified = onlyModified;
        return CopyResult;
    }

    wxString Html;
    std::function<wxString()> Fragment;   // used instead of Html when set
    wxString Header, StartOfPage, BeforeStyles, Ready, Css, BkColor, BkImage, Custom;
    bool Div = true;
    bool CopyResult = true;
    int Copies = 0;
    wxString CopiedTo;
    bool OnlyModified = false;
};

// Objects owned for the length of a test, in page order.
struct PageTestObjects
{
    PageTestObjects() = default;
    // A copy would delete the same objects a second time.
    PageTestObjects(const PageTestObjects&) = delete;
    PageTestObjects& operator=(const PageTestObjects&) = delete;
    ~PageTestObjects()
    {
        // Objects pushed straight into list are deleted here too, so they must come from new.
        for (CZelvanObject* object : list)
            delete object;
    }
    CPageTestObject* Add(const wxString& html, const wxRect& rect = wxRect(10, 20, 30, 40),
                         const wxString& name = "obj")
    {
        CPageTestObject* object = new CPageTestObject(rect, name);
        object->Html = html;
        list.push_back(object);
        return object;
    }
    CZelvanObjectList list;
};

