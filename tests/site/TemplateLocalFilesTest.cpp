// Local file names in a site template: only the files the template carries
// survive opening it, so that publishing the new site copies nothing else.

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/EventEx.h"
#include "foundation/HotSpot.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebImageMap.h"
#include "objects/images/WebRollOver.h"
#include "objects/text/WebJavaScript.h"
#include "objects/text/WebMarquee.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "objects/text/WebText.h"

#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/ShippedLibraryScope.h"

#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Both markers are written as file contents, so FilesHolding can find a leaked copy in the
// published folder by what it holds, even if publishing gave it another name. The picture's marker
// is plain text too, since only its presence is checked.
const std::string TemplateSecret = "PRIVATE-KEY-7d41c0-never-published";
const std::string TemplateCarried = "CARRIED-PICTURE-5e22";

// Puts the working folder back when the test ends.
class TemplateWorkingFolder
{
public:
    // The working directory belongs to the whole process, so a test that moved it without putting
    // it back would change how relative names resolve in the tests after it.
    TemplateWorkingFolder() : m_saved(wxGetCwd()) {}
    ~TemplateWorkingFolder() { wxSetWorkingDirectory(m_saved); }

private:
    wxString m_saved;
};

// A set-image event showing the picture.
CEventEx TemplateSetImage(const wxString& picture)
{
    // Value carries the file name, which makes an event one more place where a page or an object
    // can refer to a local file.
    CEventEx event;
    event.Event = "onclick";
    event.Action = CEventEx::ActionSetImage;
    event.Target = "Image1";
    event.Value = picture;
    return event;
}

// Names a file in every place a page, an object or the site tree can: plain
// names as they are, links as "file://" links.
void TemplateNameEverywhere(CZelvanDoc& doc, const wxString& page, const wxString& plain, const wxString& link)
{
    // AddPage takes its name as an lvalue, hence the local copy of the const argument. A failed
    // ASSERT in this helper returns from the helper only, so the calling test goes on with its
    // next form.
    wxString name = page;
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(item, nullptr);
    // Fields that hold a bare file name get the plain form, while Link members further down get
    // the link form, so both spellings pass through the template for each case.
    item->Page.BackgroundImage = plain;
    item->Page.BackgroundSound = plain;
    item->Page.FavoritesIcon = plain;
    item->Page.Events.Add(TemplateSetImage(plain));

    auto* image = new CWebImage(wxRect(0, 0, 20, 20));
    image->FileName = plain;
    image->Link = link;
    image->Events.Add(TemplateSetImage(plain));
    doc.Add(item, image);

    auto* map = new CWebImageMap(wxRect(0, 30, 20, 20));
    CHotSpot spot;
    spot.Link = link;
    map->m_hotSpots.Add(spot);
    doc.Add(item, map);

    auto* rollOver = new CWebRollOver(wxRect(0, 60, 20, 20));
    rollOver->InitialImage = plain;
    rollOver->MouseOverImage = plain;
    rollOver->Link = link;
    doc.Add(item, rollOver);

    // A linked file of the site tree under an innocent name.
    CZelvanPageItem* file = doc.FindPageID(doc.AddFile(plain, -1));
    ASSERT_NE(file, nullptr);
    // The item shows only a harmless name such as page0-logo.png, so a check that looked at Name
    // alone would miss the path behind it. The test therefore inspects FilePath after loading.
    file->Name = page + "-logo.png";
}
} // namespace

TEST(TemplateLocalFiles, OnlyTheTemplatesOwnFilesArePublished)
{
    ScratchFolder home("orvelle-template-home");
    // HOME is redirected before the first document is built, so lookups through that variable
    // during saving, loading and publishing end in a scratch folder and not in the real home.
    EnvOverride homeVariable("HOME", home.Path().c_str());
    ScratchFolder author("orvelle-template-author");
    ScratchFolder victim("orvelle-template-victim");
    ScratchFolder published("orvelle-template-published");
    // Declared after the scratch folders and so destroyed before them: the process has left the
    // folder it moved into by the time that folder's object goes away.
    TemplateWorkingFolder workingFolder;

    const wxString secret = victim.W("secret.txt");
    struct Form
    {
        const char* what;
        wxString plain;
        wxString link;
    };
    const Form forms[] = {
        {"full path", secret, "file://" + secret},
        {"file link", "file://" + victim.W("linked.txt"), "file://" + victim.W("linked.txt")},
        {"climb", victim.W("pictures/../.ssh/id_rsa"), "file://" + victim.W("pictures/../.ssh/id_rsa")},
        {"relative to the working folder", ".ssh/id_rsa", "file://.ssh/id_rsa"},
    };

    // The author's site: a picture the template carries, and every place
    // naming each form. The named files do not exist yet, so the template
    // carries none of them.
    wxString templatePath = author.W("crafted.zlvt");
    {
        // The inner block destroys this document before the template is opened, leaving the saved
        // template as the only thing handed to the second document.
        CZelvanDoc site;
        // This file must exist before SaveTemplate, unlike the ones the forms name: it is the
        // positive case that has to survive the whole round trip.
        WriteTextFile(author / "carried.png", TemplateCarried);
        wxString name = "index";
        CZelvanPageItem* index = site.FindPageID(site.AddPage(name, -1));
        auto* carried = new CWebImage(wxRect(0, 0, 20, 20));
        carried->FileName = author.W("carried.png");
        site.Add(index, carried);
        int number = 0;
        // The counter keeps the pages apart: the four forms become page0 to page3, and their
        // linked files page0-logo.png to page3-logo.png.
        for (const Form& form : forms)
            TemplateNameEverywhere(site, wxString::Format("page%d", number++), form.plain, form.link);
        ASSERT_FALSE(site.Styles.IsEmpty());
        // Styles belong to the document and not to a page, so the helper does not reach them. One
        // style naming the full path covers that place.
        site.Styles[0].BackgroundImage = secret;
        ASSERT_TRUE(site.SaveTemplate(templatePath));
    }

    // The victim's files, then the template opened from the victim's home.
    WriteTextFile(victim / "secret.txt", TemplateSecret);
    WriteTextFile(victim / "linked.txt", TemplateSecret);
    WriteTextFile(victim / ".ssh/id_rsa", TemplateSecret);
    // The climbing form passes through pictures before going up again, and on POSIX systems such a
    // path opens only if that folder exists.
    std::filesystem::create_directories(victim / "pictures");
    // With this as the working directory, the relative form .ssh/id_rsa resolves to the file
    // written above. Without the move it would point nowhere and the case would prove nothing.
    ASSERT_TRUE(wxSetWorkingDirectory(victim.W()));

    CZelvanDoc doc;
    // The capture has to be in place before loading, because the warnings about dropped names are
    // expected from LoadFromTemplate.
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(templatePath));

    const wxArrayString warnings = log.Warnings();
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.what);
        bool warned = false;
        for (const wxString& warning : warnings)
            warned |= warning.Contains(form.plain) || warning.Contains(form.link.Mid(7));
        EXPECT_TRUE(warned);
    }
    EXPECT_TRUE(doc.Styles[0].BackgroundImage.empty());
    for (CZelvanPageItem* item : doc.PageItems)
        if (item->IsFile)
            EXPECT_TRUE(item->FilePath.empty()) << item->Name;

    // Publish everything: the linked files have nothing left to copy.
    {
        wxLogNull quiet;
        wxString folder = published.W();
        // The loop walks a temporary array built from PageItems, which the range-for keeps alive
        // until it ends, and not the document's own member.
        for (CZelvanPageItem* item : CArrayPageItem(doc.PageItems))
            doc.GeneratePage(nullptr, item, true, 0, folder, false, nullptr);
    }
    EXPECT_EQ(FilesHolding(published.Path(), TemplateSecret), std::vector<std::string>());
    // Exactly one match shows that publishing did write files and kept the carried picture.
    // Without this line the check above would also pass on an empty folder.
    EXPECT_EQ(FilesHolding(published.Path(), TemplateCarried).size(), 1u);
}

namespace
{
// Every file name of the text's runs' links.
wxString TemplateRunLinks(const wxRichTextObject& object)
{
    // Each address found is followed by a semicolon, so a run that kept its link attribute with an
    // empty address yields ";" and not "". Comparing with "" therefore proves that no link
    // attribute is left at any depth.
    wxString links;
    if (object.GetAttributes().HasURL())
        links << object.GetAttributes().GetURL() << ";";
    if (auto* composite = wxDynamicCast(&object, wxRichTextCompositeObject))
        for (const wxRichTextObject* child : composite->GetChildren())
            links << TemplateRunLinks(*child);
    return links;
}
} // namespace

TEST(TemplateLocalFiles, RichTextLinksAndScriptPicturesKeepOnlyCarriedFiles)
{
    ShippedLibraryScope library("orvelle-template-resources");
    ASSERT_TRUE(library.Ready());
    ScratchFolder author("orvelle-template-author");
    ScratchFolder victim("orvelle-template-victim");
    ScratchFolder published("orvelle-template-published");

    // Each kind names a secret file of its own.
    const wxString textFile = victim.W("text.txt");
    const wxString marqueeFile = victim.W("marquee.txt");
    const wxString cellFile = victim.W("cell.txt");
    const wxString scriptFile = victim.W("script.png");
    const wxString popupFile = victim.W("popup.txt");
    wxString templatePath = author.W("rich.zlvt");
    {
        CZelvanDoc site;
        wxString name = "index";
        CZelvanPageItem* index = site.FindPageID(site.AddPage(name, -1));
        ASSERT_NE(index, nullptr);
        auto* text = new CWebText(wxRect(0, 0, 200, 40));
        SetLinkedText(*text, "read me", "file://" + textFile);
        site.Add(index, text);
        auto* popup = new CWebText(wxRect(0, 50, 200, 40));
        // The file link sits inside a script call as its first argument, so looking only at the
        // start of the address would not reveal it.
        SetLinkedText(*popup, "pop",
                           "javascript:popupwnd('file://" + popupFile + "','x','0','0','0','0','0','0','0','0','0')");
        site.Add(index, popup);
        auto* marquee = new CWebMarquee(wxRect(0, 100, 200, 40));
        SetLinkedText(*marquee, "scrolling", "file://" + marqueeFile);
        site.Add(index, marquee);
        auto* table = new CWebTable(wxRect(0, 150, 200, 60));
        ASSERT_TRUE(table->Initialize());
        ASSERT_NE(table->GetCell(0, 0), nullptr);
        SetLinkedText(*table->GetCell(0, 0), "cell", "file://" + cellFile);
        site.Add(index, table);
        auto* script = new CWebJavaScript(wxRect(0, 250, 100, 100));
        script->ScriptName = "Fading Image";
        // A script value is stored as name, three bars, value, and is read back below by its name.
        script->Values.Add("Image|||" + scriptFile);
        // This value looks like a path too but is not the picture. It must come back unchanged, so
        // clearing every value that resembles a path would fail the test.
        script->Values.Add("Title|||" + victim.W("a title"));
        site.Add(index, script);
        ASSERT_TRUE(site.SaveTemplate(templatePath));
    }
    // Written after saving, so the template cannot have carried them, yet present when the site is
    // opened and published.
    for (const wxString& file : {textFile, marqueeFile, cellFile, scriptFile, popupFile})
        WriteTextFile(file.ToStdString(), TemplateSecret);

    CZelvanDoc doc;
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(templatePath));
    const wxArrayString warnings = log.Warnings();
    for (const wxString& file : {textFile, marqueeFile, cellFile, scriptFile, popupFile})
    {
        SCOPED_TRACE(file.ToStdString());
        bool warned = false;
        for (const wxString& warning : warnings)
            warned |= warning.Contains(file);
        EXPECT_TRUE(warned);
    }

    // The links lose their address, their words stay; the script's other
    // values stay as they were.
    CZelvanPageItem* index = nullptr;
    // Picks the page by its having objects, so the search does not depend on where the page stands
    // in the list or on its name.
    for (CZelvanPageItem* item : doc.PageItems)
        if (!item->Page.Objects.empty())
            index = item;
    ASSERT_NE(index, nullptr);
    // All five objects must still be there: cleaning a link or value may not remove the object
    // that holds it.
    ASSERT_EQ(index->Page.Objects.size(), 5u);
    for (CZelvanObject* object : index->Page.Objects)
    {
        if (auto* table = wxDynamicCast(object, CWebTable))
        {
            EXPECT_EQ(TemplateRunLinks(table->GetCell(0, 0)->Buffer()), "");
            EXPECT_EQ(table->GetCell(0, 0)->Buffer().GetText(), "cell");
        }
        else if (auto* text = wxDynamicCast(object, CWebText))
        {
            EXPECT_EQ(TemplateRunLinks(text->Buffer()), "");
            // The text objects hold different words, so this shared branch only checks that some
            // text remained.
            EXPECT_FALSE(text->Buffer().GetText().empty());
        }
        else if (auto* script = wxDynamicCast(object, CWebJavaScript))
        {
            EXPECT_EQ(script->GetParameterValue("Image"), "");
            EXPECT_EQ(script->GetParameterValue("Title"), victim.W("a title"));
        }
    }

    {
        wxLogNull quiet;
        wxString folder = published.W();
        for (CZelvanPageItem* item : CArrayPageItem(doc.PageItems))
            doc.GeneratePage(nullptr, item, true, 0, folder, false, nullptr);
    }
    EXPECT_EQ(FilesHolding(published.Path(), TemplateSecret), std::vector<std::string>());
}
