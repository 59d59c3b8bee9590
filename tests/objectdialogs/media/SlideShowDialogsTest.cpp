// The slide show's image list dialog and image dialog, driven through the
// toolkit's modal-dialog test hooks: every kind of stored link read and
// written back, links that lead nowhere kept as they are, the rows and their
// records through Add, Edit, Remove and the moves, Cancel, and lists of
// unequal length.

#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "dialogs/HotSpotDialogTestSupport.h"
#include "objectdialogs/media/SlideShowAddImageDlg.h"
#include "objectdialogs/media/SlideShowImagesDlg.h"
#include "site/SelectPageDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

namespace
{
// ClickButton finds the list dialog's buttons by number, so these values have to equal the ids the
// dialog gives its controls. Edit's 11000 lies outside the run that the other four share.
enum
{
    SlideImagesAdd = 11151,
    SlideImagesEdit = 11000,
    SlideImagesRemove = 11152,
    SlideImagesMoveUp = 11153,
    SlideImagesMoveDown = 11154
};

using SlideImageAnswer = HotSpotTestAnswer<CSlideShowAddImageDlg>;

// The image dialog as the list dialog opens it, on the index page.
struct SlideImageEditor
{
    // The dialog is not run modally here, so its opening steps are called by hand. The fields come
    // first because OnInitDialog fills the controls from them. The fixed path and title are the
    // values the tests expect back when only the link was touched.
    SlideImageEditor(HotSpotTestSite& site, const wxString& link, const wxString& target)
        : dialog(nullptr, 10011, "Edit Image")
    {
        dialog.m_pDoc = &site.doc;
        dialog.m_pPageItem = site.index;
        dialog.m_FileName = "/p/a.png";
        dialog.m_Title = "A";
        dialog.m_Link = link;
        dialog.m_Target = target;
        dialog.OnInitDialog();
        ShowValues(&dialog);
    }
    // The stored link, target, path and title are only compared after this call. With no modal
    // loop to finish the dialog, OnOK is called directly after the button press.
    void Confirm()
    {
        Press(&dialog, wxID_OK);
        dialog.OnOK();
    }
    CLinkSection& Section() { return dialog.LinkSection(); }

    // Held by value, so each table row that builds an editor starts with fresh controls. The
    // dialog points into the site's document, so the site has to outlive the editor.
    CSlideShowAddImageDlg dialog;
};

// Column 0 holds the image path and column 1 the readable form of its link. The row is a current
// position in the list, so after a move the same number names another image.
wxString SlideCell(CSlideShowImagesDlg& dialog, long row, int column)
{
    return dialog.m_pList->GetItemText(row, column);
}

// State and mask are the same flag, so only the selection bit of this row changes and its focus is
// left alone.
void SlideSelect(CSlideShowImagesDlg& dialog, long row)
{
    dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Takes plain UTF-8 literals only. Lists that contain a link built at run time, such as a popup
// call around a page link, are filled with Add instead.
wxArrayString SlideStrings(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxString::FromUTF8(text));
    return list;
}

// The list dialog as its openers build it, on the index page.
struct SlideListEditor
{
    // Unlike SlideImageEditor this stops short of OnInitDialog, because the rows are built there
    // from m_Files, m_Links and m_Titles and a test has to fill those arrays first.
    explicit SlideListEditor(HotSpotTestSite& site) : dialog(nullptr, 10126, "Images")
    {
        dialog.m_pDoc = &site.doc;
        dialog.m_pPageItem = site.index;
    }
    CSlideShowImagesDlg dialog;
};

class SlideShowDialogsTest : public ::testing::Test
{
protected:
    // Runs before each test body, so the display is checked before the first window is built.
    void SetUp() override { REQUIRE_DISPLAY(); }
};
} // namespace

// Each table row opens the image dialog on a stored link and target, checks what the controls make
// of them, and presses OK without an edit. Whatever differs afterwards was changed by the reading
// and writing alone.
TEST_F(SlideShowDialogsTest, StoredLinksOpenTheirKindAndComeBackUnchanged)
{
    HotSpotTestSite site;
    const wxString about = site.AboutLink();
    // Begins with the quote that closes the address and ends with the bracket that closes the
    // call, so the prefix, an address and this string make one whole popup call. The address and
    // the ten values here are its eleven arguments.
    const wxString popupFeatures = "','yes','no','no','no','yes','no','10','20','300','200')";
    // Kept in the same order as smartNames below, because the loop that adds these rows pairs the
    // two by index.
    const char* const smartLinks[] = {"smartlink://parent", "smartlink://child", "smartlink://next",
                                      "smartlink://previous", "smartlink://back", "smartlink://close",
                                      "smartlink://print", "smartlink://reload"};
    struct Case
    {
        wxString link;
        wxString target;
        int kind;
        // Compared with the selected index of the target type box. In the rows below it is 0 for
        // an empty target or "_self", 1 for "_blank", 2 for a link read as a popup call and 3 for
        // another name such as "_top" or "frame".
        int targetType;
        wxString shown;     // address box, or the smart link's entry
        wxString anchor;    // selected anchor entry
        wxString stored;    // after OK without a change
        wxString storedTarget;
    };
    // The first row shows a prompt in the address box that must not be stored as a link. The
    // "./about.html" row is recognised as the site's page and shown by its name, yet comes back as
    // the same relative address and not in the form AboutLink gives. The vector is not const
    // because the smart link rows are appended below.
    std::vector<Case> cases = {
        {"", "", CLinkSection::KindPage, 0, "Click 'Select' to choose a page", " ", "", ""},
        {"https://example.com/x?y=1", "_blank", CLinkSection::KindWebSite, 1, "https://example.com/x?y=1", "",
         "https://example.com/x?y=1", "_blank"},
        {"http://example.com/", "_top", CLinkSection::KindWebSite, 3, "http://example.com/", "", "http://example.com/",
         "_top"},
        {"http://example.com/", "_parent", CLinkSection::KindWebSite, 3, "http://example.com/", "",
         "http://example.com/", "_parent"},
        {"mailto:me@example.com?subject=Hi", "", CLinkSection::KindEmail, 0, "mailto:me@example.com?subject=Hi", "",
         "mailto:me@example.com?subject=Hi", ""},
        {"file:///home/me/a b.pdf", "_self", CLinkSection::KindFile, 0, "file:///home/me/a b.pdf", "",
         "file:///home/me/a b.pdf", "_self"},
        {about, "", CLinkSection::KindPage, 0, "./about.html", "", about, ""},
        {about + "#top", "", CLinkSection::KindPage, 0, "./about.html", "top", about + "#top", ""},
        {"#intro", "frame", CLinkSection::KindPage, 3, "#intro", "intro", "#intro", "frame"},
        {"./about.html", "", CLinkSection::KindPage, 0, "about", "", "./about.html", ""},
        // A popup link is rebuilt identically, its target the same window.
        {"javascript:popupwnd('" + about + "#top" + popupFeatures, "", CLinkSection::KindPage, 2, "./about.html",
         "top", "javascript:popupwnd('" + about + "#top" + popupFeatures, "_self"},
        {"javascript:popupwnd('https://example.com/" + popupFeatures, "_self", CLinkSection::KindWebSite, 2,
         "https://example.com/", "", "javascript:popupwnd('https://example.com/" + popupFeatures, "_self"},
        {"javascript:popupwnd('smartlink://back" + popupFeatures, "_self", CLinkSection::KindSmartLink, 2, "Back",
         "", "javascript:popupwnd('smartlink://back" + popupFeatures, "_self"},
        // Links that lead nowhere are shown whole and kept, never turned into
        // another link.
        {"smartlink://page99999", "", CLinkSection::KindWebSite, 0, "smartlink://page99999", "",
         "smartlink://page99999", ""},
        {"smartlink://page99999#top", "", CLinkSection::KindWebSite, 0, "smartlink://page99999#top", "",
         "smartlink://page99999#top", ""},
        {about + "#gone", "", CLinkSection::KindWebSite, 0, about + "#gone", "", about + "#gone", ""},
        {"javascript:popupwnd('smartlink://page99999" + popupFeatures, "_self", CLinkSection::KindWebSite, 2,
         "smartlink://page99999", "", "javascript:popupwnd('smartlink://page99999" + popupFeatures, "_self"},
        {"./missing.html", "", CLinkSection::KindWebSite, 0, "./missing.html", "", "./missing.html", ""},
        // A popup call that does not split into eleven arguments stays whole
        // instead of being wrapped in a second call.
        {"javascript:popupwnd('http://a.com/x,y.html" + popupFeatures, "_self", CLinkSection::KindWebSite, 0,
         "javascript:popupwnd('http://a.com/x,y.html" + popupFeatures, "",
         "javascript:popupwnd('http://a.com/x,y.html" + popupFeatures, "_self"},
    };
    const char* const smartNames[] = {"Parent page", "Child page", "Next page", "Previous page", "Back",
                                      "Close the current browser window", "Print the current page", "Reload Page"};
    // The bound has to equal the length of both arrays. An empty target is expected to stay empty
    // for a smart link outside a popup.
    for (int i = 0; i < 8; ++i)
        cases.push_back({smartLinks[i], "", CLinkSection::KindSmartLink, 0, smartNames[i], "", smartLinks[i], ""});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link + " / " + c.target);
        SlideImageEditor e(site, c.link, c.target);
        CLinkSection& s = e.Section();
        // Kind values are compared with a selection index, so the order of the entries in the
        // combo has to follow the order of the Kind constants.
        EXPECT_EQ(s.m_linkTypeCombo->GetSelection(), c.kind);
        EXPECT_EQ(s.m_targetTypeCombo->GetSelection(), c.targetType);
        if (c.kind == CLinkSection::KindSmartLink)
        {
            // The combo and the address box take each other's place. For a smart link the box has
            // to be hidden, otherwise two controls would seem to hold the address.
            EXPECT_TRUE(s.m_smartLinkCombo->IsShown());
            EXPECT_FALSE(s.m_urlCtrl->IsShown());
            EXPECT_EQ(s.m_smartLinkCombo->GetStringSelection(), c.shown);
        }
        else
        {
            EXPECT_TRUE(s.m_urlCtrl->IsShown());
            EXPECT_EQ(s.m_urlCtrl->GetValue(), c.shown);
            // Only a page link locks the box, since a page is chosen with Select. A link to a page
            // that is gone counts as a web site, so its text stays editable.
            EXPECT_EQ(s.m_urlCtrl->IsEnabled(), c.kind != CLinkSection::KindPage);
        }
        // An empty anchor in the table means "not checked". The blank entry of the anchor list is
        // a single space, which is why the first row can still ask for it.
        if (!c.anchor.empty())
        {
            EXPECT_EQ(s.m_anchorCombo->GetStringSelection(), c.anchor);
        }
        EXPECT_EQ(s.m_targetTypeCombo->IsEnabled(), c.kind != CLinkSection::KindEmail);
        // Settings belongs to popups and the name box to other targets, so at most one of them is
        // enabled. The popup call with a comma in its address has type 0, because it was not
        // split, and so both are off.
        EXPECT_EQ(s.m_settingsButton->IsEnabled(), c.targetType == CLinkSection::TargetPopup);
        EXPECT_EQ(s.m_targetCombo->IsEnabled(), c.targetType == CLinkSection::TargetOther);
        if (c.targetType == CLinkSection::TargetOther)
        {
            EXPECT_EQ(s.m_targetCombo->GetValue(), c.target);
        }
        e.Confirm();
        // The link has to match to the letter. The target differs from the input in one row only,
        // the popup around the page with "#top", where an empty target is stored as "_self".
        EXPECT_EQ(e.dialog.m_Link, c.stored);
        EXPECT_EQ(e.dialog.m_Target, c.storedTarget);
        EXPECT_EQ(e.dialog.m_FileName, "/p/a.png");
        EXPECT_EQ(e.dialog.m_Title, "A");
    }
}

// Each row opens the dialog on a stored link, lets its edit function act as the user, confirms,
// and compares the link and target that result. The part after the loop covers the image path and
// title.
TEST_F(SlideShowDialogsTest, TheImageDialogBuildsEachKindOfLink)
{
    HotSpotTestSite site;
    ScratchFolder folder;
    const wxString picture = (folder / "sea.png").string();
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before Browse is answered with it. Its content is no real picture; the test compares only
    // the path.
    std::ofstream(picture.ToStdString()) << "png";
    struct Case
    {
        const char* what;
        wxString link;      // stored before
        wxString target;
        // Runs between opening and Confirm, on the live controls. Dialogs that a button opens,
        // such as the page picker, have to be answered inside it.
        std::function<void(CSlideShowAddImageDlg&, CLinkSection&)> edit;
        wxString storedLink;
        wxString storedTarget;
    };
    const std::vector<Case> cases = {
        {"page picked after typing a title, with its anchor", "", "",
         [&site](CSlideShowAddImageDlg& d, CLinkSection& s) {
             // ChangeValue sets the text without sending a text event, so the dialog is not told
             // about the title at this point.
             HotSpotTestControl<wxTextCtrl>(&d, CSlideShowAddImageDlg::TitleId)->ChangeValue("Typed");
             // The press opens the page picker modally and does not return until it is answered,
             // so the answer is set up around the press. It puts a page into the picker's
             // selection and returns wxID_OK in place of the user.
             wxTEST_DIALOG(Press(&d, s.m_selectButton->GetId()),
                           HotSpotTestAnswer<CSelectPageDlg>([&site](CSelectPageDlg* picker) {
                               picker->m_SelectedItem = site.about;
                               return wxID_OK;
                           }));
             EXPECT_EQ(s.m_urlCtrl->GetValue(), "./about.html");
             // Index 0 is the blank entry, so 1 is the page's first anchor and the stored link
             // gains "#top". The next row picks index 0 and loses it again.
             Choose(s.m_anchorCombo, 1);
         },
         site.AboutLink() + "#top", ""},
        {"the blank anchor cuts the anchor off", site.AboutLink() + "#top", "",
         [](CSlideShowAddImageDlg&, CLinkSection& s) { Choose(s.m_anchorCombo, 0); }, site.AboutLink(), ""},
        {"popup to a new window gives the bare link",
         "javascript:popupwnd('https://example.com/','no','no','no','no','no','no','','','','')", "_self",
         [](CSlideShowAddImageDlg&, CLinkSection& s) { Choose(s.m_targetTypeCombo, CLinkSection::TargetNewWindow); },
         "https://example.com/", "_blank"},
        {"a page in a popup with its settings", "", "",
         [&site](CSlideShowAddImageDlg& d, CLinkSection& s) {
             wxTEST_DIALOG(Press(&d, s.m_selectButton->GetId()),
                           HotSpotTestAnswer<CSelectPageDlg>([&site](CSelectPageDlg* picker) {
                               picker->m_SelectedItem = site.about;
                               return wxID_OK;
                           }));
             // The popup target has to be chosen before Settings is pressed, because the button is
             // enabled for that target type only.
             Choose(s.m_targetTypeCombo, CLinkSection::TargetPopup);
             wxTEST_DIALOG(Press(&d, s.m_settingsButton->GetId()), HotSpotTestAnswer<CPopupWindowDlg>(LinkSectionPopupAnswer));
         },
         "javascript:popupwnd('" + site.AboutLink() + "','yes','no','no','no','yes','no','10','20','400','300')",
         "_self"},
        {"e-mail then file empties the target", "mailto:me@example.com", "_blank",
         [](CSlideShowAddImageDlg&, CLinkSection& s) {
             EXPECT_FALSE(s.m_targetTypeCombo->IsEnabled());
             Choose(s.m_linkTypeCombo, CLinkSection::KindFile);
             EXPECT_EQ(s.m_urlCtrl->GetValue(), "file://");
             EXPECT_EQ(s.m_targetCombo->GetValue(), "");
             s.m_urlCtrl->SetValue("file:///p/doc.pdf");
         },
         "file:///p/doc.pdf", ""},
        {"smart link back to a web site", "smartlink://back", "",
         [](CSlideShowAddImageDlg&, CLinkSection& s) {
             Choose(s.m_linkTypeCombo, CLinkSection::KindWebSite);
             EXPECT_TRUE(s.m_urlCtrl->IsShown());
             EXPECT_EQ(s.m_urlCtrl->GetValue(), "http://");
             s.m_urlCtrl->SetValue("http://example.com/");
         },
         "http://example.com/", ""},
        {"a named frame left empty", "http://example.com/", "_top",
         [](CSlideShowAddImageDlg&, CLinkSection& s) { s.m_targetCombo->SetValue(""); }, "http://example.com/",
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlideImageEditor e(site, c.link, c.target);
        // The edit has to come before Confirm, which carries the controls' values into the fields
        // compared below.
        c.edit(e.dialog, e.Section());
        e.Confirm();
        EXPECT_EQ(e.dialog.m_Link, c.storedLink);
        EXPECT_EQ(e.dialog.m_Target, c.storedTarget);
    }

    // The image's own Browse keeps a typed title; cancelling keeps the path.
    SlideImageEditor e(site, "", "");
    HotSpotTestControl<wxTextCtrl>(&e.dialog, CSlideShowAddImageDlg::TitleId)->ChangeValue("Sea");
    wxTEST_DIALOG(Press(&e.dialog, CSlideShowAddImageDlg::BrowseId), ChooseFile(picture));
    // The second Browse is cancelled after the first one succeeded, so the path expected at the
    // end is the picture chosen first and neither an empty string nor the editor's "/p/a.png".
    wxTEST_DIALOG(Press(&e.dialog, CSlideShowAddImageDlg::BrowseId),
                  HotSpotTestAnswer<wxFileDialog>([](wxFileDialog* d) {
                      EXPECT_EQ(d->GetMessage(), "Select image");
                      return wxID_CANCEL;
                  }));
    e.Confirm();
    EXPECT_EQ(e.dialog.m_FileName, picture);
    // The editor opened with the title "A", so "Sea" shows that the typed text survived both
    // Browse calls and was read on OK.
    EXPECT_EQ(e.dialog.m_Title, "Sea");
}

// The list dialog turns three parallel arrays into rows and back. The arrays here differ in length
// and hold each form a link record can take, and OK without an edit has to return three arrays of
// nine entries.
TEST_F(SlideShowDialogsTest, TheListShowsReadableLinksAndWritesTheRecordsBack)
{
    HotSpotTestSite site;
    const wxString about = site.AboutLink();
    const wxString popup = "javascript:popupwnd('" + about + "','no','no','no','no','no','no','','','','')";
    const wxString webPopup = "javascript:popupwnd('https://example.com/p','no','no','no','no','no','no','','','','')";

    // Empty arrays: no rows, and OK gives three empty arrays.
    {
        // A scope of its own destroys this dialog before the filled one is built. The two columns
        // have to exist even when there are no rows.
        SlideListEditor empty(site);
        empty.dialog.OnInitDialog();
        EXPECT_EQ(empty.dialog.m_pList->GetItemCount(), 0);
        EXPECT_EQ(empty.dialog.m_pList->GetColumnCount(), 2);
        empty.dialog.OnOK();
        EXPECT_TRUE(empty.dialog.m_Files.empty());
        EXPECT_TRUE(empty.dialog.m_Links.empty());
        EXPECT_TRUE(empty.dialog.m_Titles.empty());
    }

    SlideListEditor e(site);
    CSlideShowImagesDlg& d = e.dialog;
    // The file list sets the number of rows: nine files, against seven links and three titles.
    d.m_Files = SlideStrings({"/p/1.png", "/p/2.png", "/p/3.png", "/p/4.png", "/p/5.png", "/p/6.png", "/p/7.png",
                         "/p/8.png", "/p/9.png"});
    // A record is the link, a bar and the target, so a bar alone means neither. A bar inside a
    // field is preceded by a backslash: x\|y|fr\|ame reads as the link part x|y and the target
    // fr|ame.
    d.m_Links.Add("|");
    d.m_Links.Add("http://example.com/");            // no "|": an address with no target
    d.m_Links.Add(popup + "|_self");
    d.m_Links.Add(webPopup + "|_self");
    d.m_Links.Add("smartlink://page99999|_blank");  // a page that is gone
    d.m_Links.Add("smartlink://next|");
    d.m_Links.Add("http://a.com/x\\|y|fr\\|ame");   // escaped "|" inside both fields
    // Shorter lists than the files: the rest read as no link, no title.
    d.m_Titles = SlideStrings({"one", "two", "three"});
    d.OnInitDialog();
    ASSERT_EQ(d.m_pList->GetItemCount(), 9);
    // Column 1 is for reading only. A popup call shows just the address inside it and a page that
    // is gone shows "#", while the record behind the row keeps the full link for OnOK.
    const char* const shown[] = {"", "http://example.com/", "./about.html", "https://example.com/p", "#",
                                 "Next Page", "http://a.com/x|y", "", ""};
    for (long row = 0; row < 9; ++row)
    {
        EXPECT_EQ(SlideCell(d, row, 0), d.m_Files[static_cast<size_t>(row)]) << row;
        EXPECT_EQ(SlideCell(d, row, 1), shown[row]) << row;
    }
    // The target and the title appear in neither column, so they are read from the record attached
    // to the row.
    EXPECT_EQ(d.RowData(6)->m_Target, "fr|ame");
    EXPECT_EQ(d.RowData(8)->m_Title, "");

    d.OnOK();
    EXPECT_EQ(d.m_Files.size(), 9u);
    // Differs from the input where a record was incomplete: the address without a bar gains one,
    // and the two files without a link get a bar alone. It is built with Add because two entries
    // contain run-time strings.
    const wxArrayString links = [&] {
        wxArrayString list;
        list.Add("|");
        list.Add("http://example.com/|");
        list.Add(popup + "|_self");
        list.Add(webPopup + "|_self");
        list.Add("smartlink://page99999|_blank");
        list.Add("smartlink://next|");
        list.Add("http://a.com/x\\|y|fr\\|ame");
        list.Add("|");
        list.Add("|");
        return list;
    }();
    EXPECT_EQ(d.m_Links, links);
    EXPECT_EQ(d.m_Titles, SlideStrings({"one", "two", "three", "", "", "", "", "", ""}));
}

// Walks one dialog through a whole session. Each step starts from the rows the step before left
// behind, so the blocks cannot be reordered or run alone.
TEST_F(SlideShowDialogsTest, RecordsFollowTheirRowsThroughAddEditRemoveAndMoves)
{
    HotSpotTestSite site;
    SlideListEditor e(site);
    CSlideShowImagesDlg& d = e.dialog;
    d.m_Files = SlideStrings({"/p/a.png", "/p/b.png"});
    d.m_Links = SlideStrings({"http://a.com/|_blank", "smartlink://back|"});
    d.m_Titles = SlideStrings({"A", "B"});
    d.OnInitDialog();

    // Add: a new image starts on a page link of the slide show's page.
    {
        auto add = SlideImageAnswer([](CSlideShowAddImageDlg* image) {
            EXPECT_EQ(image->GetId(), 10011);
            EXPECT_EQ(image->GetTitle(), "Add Image");
            EXPECT_EQ(image->m_FileName, "");
            EXPECT_EQ(image->m_LinkType, CLinkSection::KindPage);
            ShowValues(image);
            HotSpotTestControl<wxTextCtrl>(image, CSlideShowAddImageDlg::FileNameId)->ChangeValue("/p/c.png");
            HotSpotTestControl<wxTextCtrl>(image, CSlideShowAddImageDlg::TitleId)->ChangeValue("C");
            Choose(image->LinkSection().m_anchorCombo, 1);
            Choose(image->LinkSection().m_targetTypeCombo, CLinkSection::TargetNewWindow);
            // The answer's return value only stands in for the result of ShowModal. The button
            // press before it is what lets the image dialog take over its controls' values.
            Press(image, wxID_OK);
            return wxID_OK;
        });
        wxTEST_DIALOG(d.AddOneImage(), add);
    }
    ASSERT_EQ(d.m_pList->GetItemCount(), 3);
    EXPECT_EQ(SlideCell(d, 2, 1), "#intro");
    // Add leaves the list without a selection, and the check of the four buttons below depends on
    // that.
    EXPECT_EQ(d.GetSelectedRow(), -1);
    {
        auto cancel = SlideImageAnswer([](CSlideShowAddImageDlg*) { return wxID_CANCEL; });
        wxTEST_DIALOG(d.AddOneImage(), cancel);
    }
    EXPECT_EQ(d.m_pList->GetItemCount(), 3);

    // Without a selection Edit, Remove and the moves do nothing.
    for (int button : {SlideImagesEdit, SlideImagesRemove, SlideImagesMoveUp, SlideImagesMoveDown})
        ClickButton(&d, button);
    EXPECT_EQ(d.m_pList->GetItemCount(), 3);

    // Move the first image to the bottom; Move Down on the last row stays.
    SlideSelect(d, 0);
    // From a, b, c the presses give b, a, c and then b, c, a; the third finds the image on the
    // last row and changes nothing. The selection travels with the image, so no new select is
    // needed, and Move Up then gives b, a, c.
    ClickButton(&d, SlideImagesMoveDown);
    ClickButton(&d, SlideImagesMoveDown);
    ClickButton(&d, SlideImagesMoveDown);
    EXPECT_EQ(d.GetSelectedRow(), 2);
    EXPECT_EQ(SlideCell(d, 2, 0), "/p/a.png");
    ClickButton(&d, SlideImagesMoveUp);
    EXPECT_EQ(d.GetSelectedRow(), 1);

    // Edit opens the moved image with its own link, target and title; Cancel
    // keeps the row, OK takes the new values.
    {
        auto cancel = SlideImageAnswer([](CSlideShowAddImageDlg* image) {
            EXPECT_EQ(image->GetTitle(), "Edit Image");
            EXPECT_EQ(image->m_FileName, "/p/a.png");
            // The record was split again for the image dialog: link and target arrive as separate
            // fields, without the bar that joins them in m_Links.
            EXPECT_EQ(image->m_Link, "http://a.com/");
            EXPECT_EQ(image->m_Target, "_blank");
            EXPECT_EQ(image->m_Title, "A");
            ShowValues(image);
            image->LinkSection().m_urlCtrl->SetValue("http://changed/");
            return wxID_CANCEL;
        });
        wxTEST_DIALOG(ClickButton(&d, SlideImagesEdit), cancel);
    }
    EXPECT_EQ(SlideCell(d, 1, 1), "http://a.com/");
    {
        auto edit = SlideImageAnswer([](CSlideShowAddImageDlg* image) {
            ShowValues(image);
            Choose(image->LinkSection().m_linkTypeCombo, CLinkSection::KindSmartLink);
            // Index 6 is the print entry, counting from 0 in the order of smartNames. The target
            // is not touched, so "_blank" has to survive the change of kind and appears in the
            // final record.
            Choose(image->LinkSection().m_smartLinkCombo, 6);
            // Titles have an array of their own and are not joined with another field, so the bar
            // in this one needs no backslash and comes back as typed.
            HotSpotTestControl<wxTextCtrl>(image, CSlideShowAddImageDlg::TitleId)->ChangeValue("A|2");
            Press(image, wxID_OK);
            return wxID_OK;
        });
        wxTEST_DIALOG(ClickButton(&d, SlideImagesEdit), edit);
    }
    EXPECT_EQ(SlideCell(d, 1, 1), "Print the current Page");

    // The second image (now on top) goes; the dialog selects nothing else.
    SlideSelect(d, 0);
    // Row 0 is b after the moves, so a and c remain in that order.
    ClickButton(&d, SlideImagesRemove);
    EXPECT_EQ(d.GetSelectedRow(), -1);
    ASSERT_EQ(d.m_pList->GetItemCount(), 2);

    // Several files at once: no link, no title; a file already listed twice.
    d.AppendFiles(SlideStrings({"/q/one.jpg", "/p/a.png"}));

    // Nothing reaches the arrays before OnOK.
    EXPECT_EQ(d.m_Files, SlideStrings({"/p/a.png", "/p/b.png"}));
    // The rows are now a, c and the two appended files, and the arrays are rebuilt in that order.
    // "/p/a.png" appears twice with different records, which shows that a record belongs to its
    // row and not to its path.
    d.OnOK();
    EXPECT_EQ(d.m_Files, SlideStrings({"/p/a.png", "/p/c.png", "/q/one.jpg", "/p/a.png"}));
    EXPECT_EQ(d.m_Links, SlideStrings({"smartlink://print|_blank", "#intro|_blank", "|", "|"}));
    EXPECT_EQ(d.m_Titles, SlideStrings({"A|2", "C", "", ""}));
}

// Edits go to the rows and their records, while the three arrays are written in OnOK alone. A
// cancelled dialog must therefore hand back the arrays it was given, even after the list itself
// has changed.
TEST_F(SlideShowDialogsTest, CancelLeavesTheOpenersArraysAsTheyWere)
{
    HotSpotTestSite site;
    const wxArrayString files = SlideStrings({"/p/a.png", "/p/b.png"});
    const wxArrayString links = SlideStrings({"http://a.com/|_blank", "|"});
    const wxArrayString titles = SlideStrings({"A", "B"});

    // The openers' sequence, with the user changing every row and cancelling.
    CSlideShowImagesDlg dialog(nullptr, 10126, "Images");
    dialog.m_pDoc = &site.doc;
    dialog.m_pPageItem = site.index;
    dialog.m_Files = files;
    dialog.m_Links = links;
    dialog.m_Titles = titles;
    dialog.Centre();
    dialog.OnInitDialog();
    // Starting from a and b, the append gives a, b, new; the move gives b, a, new; and Remove
    // takes a. Both the order and the content of the list then differ from the arrays.
    auto cancel = HotSpotTestAnswer<CSlideShowImagesDlg>([](CSlideShowImagesDlg* d) {
        d->AppendFiles(SlideStrings({"/q/new.png"}));
        SlideSelect(*d, 0);
        ClickButton(d, SlideImagesMoveDown);
        ClickButton(d, SlideImagesRemove);
        return wxID_CANCEL;
    });
    int answer = 0;
    // The hook answers ShowModal without a real modal loop, and its return value becomes the
    // result stored here.
    wxTEST_DIALOG(answer = dialog.ShowModal(), cancel);
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(dialog.m_Files, files);
    EXPECT_EQ(dialog.m_Links, links);
    EXPECT_EQ(dialog.m_Titles, titles);

    // The Shift route's file dialog: several files, and Cancel adds nothing.
    wxTEST_DIALOG(dialog.AddSeveralFiles(), HotSpotTestAnswer<wxFileDialog>([](wxFileDialog* d) {
                      EXPECT_EQ(d->GetMessage(), "Select one or more files");
                      // Without the multiple flag the file dialog would return a single path, and
                      // this route is there to add several at once.
                      EXPECT_TRUE(d->GetWindowStyle() & wxFD_MULTIPLE);
                      return wxID_CANCEL;
                  }));
    // The two rows are b and the new file, left over from the cancelled session above, and not the
    // original pair. Cancelling the file dialog has to leave that count alone.
    EXPECT_EQ(dialog.m_pList->GetItemCount(), 2);
}
