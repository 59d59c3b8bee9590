// Template thumbnails (reflection, previews, drawing), the template gallery
// (listing, choosing, installing templates and zip archives, deleting and
// renaming) and the new-page dialog's pages of a template.

#include "site/SelectTemplateDlg.h"
#include "site/SelectTemplateForPageDlg.h"
#include "site/wxPageThumbnailItem.h"
#include "site/wxTemplateThumbnailItem.h"

#include "app/ZelvanApp.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/UrlFunctions.h"
#include "imagingdialogs/wxThumbnailCtrl.h"
#include "objects/forms/WebForm.h"
#include "site/SaveAsTemplateDlg.h"
#include "platform/WorkFolder.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const char ShippedTemplateName[] = "Simple site.zlvt";

// Two folders up from the test data, then down into resources/templates.
wxString ShippedTemplatePath()
{
    wxFileName folder = wxFileName::DirName(ORVELLE_TEST_DATA_DIR);
    folder.RemoveLastDir();
    folder.RemoveLastDir();
    folder.AppendDir("resources");
    folder.AppendDir("templates");
    return folder.GetPath() + "/" + ShippedTemplateName;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

// Creates missing folders on the way. True means that the file was opened, each byte was written
// and closing it worked too; the steps run in that order and stop at the first failure.
bool WriteAll(const wxString& path, const std::string& bytes)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

// Every file below a folder, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const wxString& root)
{
    std::vector<std::string> files;
    // A folder that does not exist counts as holding no files, so tests can ask about folders that
    // may not have been made.
    if (!wxDir::Exists(root))
        return files;
    wxArrayString found;
    wxDir::GetAllFiles(root, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    // Cuts off the root and the slash after it: with the root "/h", "/h/in/pack.zip" becomes
    // "in/pack.zip". The root must therefore come without a slash at its end.
    for (const wxString& path : found)
        files.push_back(path.Mid(root.length() + 1).ToStdString(wxConvUTF8));
    std::sort(files.begin(), files.end());
    return files;
}

// A zip archive of the entries, names as given (UTF-8), stored or deflated.
struct ZipEntry
{
    std::string name;
    std::string data;  // a name ending in "/" is a folder
};

// Builds the archive in memory. Level 0 stores the entries uncompressed, and -1 is the usual
// compression.
std::string MakeZip(const std::vector<ZipEntry>& entries, int level = -1)
{
    wxMemoryOutputStream memory;
    {
        // The inner block ends before the bytes are fetched: Close writes the archive's directory,
        // and without that the copy would be incomplete.
        wxZipOutputStream zip(memory, level, wxConvUTF8);
        for (const ZipEntry& entry : entries)
        {
            const wxString name = wxString::FromUTF8(entry.name.c_str());
            // A folder entry carries no data, so whatever the entry holds is ignored.
            if (!entry.name.empty() && entry.name.back() == '/')
            {
                zip.PutNextDirEntry(name);
                continue;
            }
            // PutNextEntry takes over the entry and deletes it, so it is made with new and not
            // freed here.
            auto* item = new wxZipEntry(name);
            zip.PutNextEntry(item);
            zip.Write(entry.data.data(), entry.data.size());
        }
        zip.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Answers a message box, keeping caption and text.
class NoteMessage : public wxExpectModalBase<wxMessageDialog, NoteMessage>
{
public:
    // The answer decides what the program does next: OK for plain notices, wxID_YES or wxID_NO for
    // questions. Caption and message are joined as "caption: message", so one comparison covers
    // both.
    NoteMessage(wxString* text, int answer = wxID_OK) : m_text(text), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_text = dialog->GetCaption() + ": " + dialog->GetMessage();
        return m_answer;
    }

private:
    wxString* m_text;
    int m_answer;
};

// Confirms the name prompt with the given answer. The value the dialog offered is noted before it
// is replaced.
class AnswerText : public wxExpectModalBase<wxTextEntryDialog, AnswerText>
{
public:
    explicit AnswerText(const wxString& answer, wxString* title = nullptr) : m_answer(answer), m_title(title) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        if (m_title)
            *m_title = dialog->GetTitle() + ": " + dialog->GetValue();
        dialog->SetValue(m_answer);
        return wxID_OK;
    }

private:
    wxString m_answer;
    wxString* m_title;
};

wxImage SolidImage(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// A small green picture as JPEG bytes, used as a preview inside an archive.
std::string JpegBytes(int width, int height)
{
    wxMemoryOutputStream jpeg;
    EXPECT_TRUE(SolidImage(width, height, *wxGREEN).SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    std::string bytes(jpeg.GetLength(), '\0');
    jpeg.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

class TemplateLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        // Previews are JPEG files; a suite run before may have added PNG alone.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxInitAllImageHandlers();
        library = CSaveAsTemplateDlg::GetLibraryFolder();
        // The tests below empty this folder with everything in it, so they must not start unless
        // it lies inside the scratch home.
        ASSERT_TRUE(library.StartsWith(wxString(home.Path().string())));
        ASSERT_TRUE(MakeSureDirectoryPathExists(library));
    }
    // The shipped template copied into the library (or a category).
    wxString Install(const wxString& name, const wxString& category = wxString())
    {
        // A category is a subfolder of the library; without one the template lies in the library
        // itself.
        const wxString folder = category.empty() ? library : library + "/" + category;
        const wxString path = folder + "/" + name + ".zlvt";
        EXPECT_TRUE(WriteAll(path, ReadAll(ShippedTemplatePath())));
        return path;
    }
    // Names without folders, sorted, so that the checks do not depend on the order of the
    // thumbnails.
    std::vector<wxString> Gallery(const CSelectTemplateDlg& dialog)
    {
        std::vector<wxString> names;
        for (int i = 0; i < dialog.m_pTemplates->GetCount(); ++i)
            names.push_back(wxFileName(dialog.m_pTemplates->GetItem(i)->GetFilename()).GetFullName());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Finds a thumbnail by its name without the extension. A missing one is reported as a failure
    // here, as the function cannot stop the test itself.
    int ItemOf(const CSelectTemplateDlg& dialog, const wxString& name)
    {
        for (int i = 0; i < dialog.m_pTemplates->GetCount(); ++i)
            if (wxFileName(dialog.m_pTemplates->GetItem(i)->GetFilename()).GetName() == name)
                return i;
        ADD_FAILURE() << name;
        return -1;
    }
    // Sends just the event and leaves the control's own selection alone, so a test can also pass
    // an index that has no item.
    void Select(CSelectTemplateDlg& dialog, int index)
    {
        wxThumbnailEvent event(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, CSelectTemplateDlg::GalleryId);
        event.SetEventObject(dialog.m_pTemplates);
        event.SetIndex(index);
        dialog.m_pTemplates->GetEventHandler()->ProcessEvent(event);
    }

    // Comes before homeVariable, whose initial value is taken from it. HOME is then restored
    // before the scratch folder goes.
    ScratchFolder home;
    EnvOverride homeVariable{"HOME", home.Path().c_str()};
    wxString library;
};
} // namespace

TEST(TemplateThumbnailTest, ReflectionFadesFromSixtyFourToNothing)
{
    REQUIRE_DISPLAY();
    // Thirty rows, each with its own red, so that the order shows.
    wxImage image(4, 30);
    // Row y has the red value y, so a row in the reflection tells which row of the picture it came
    // from.
    for (int y = 0; y < 30; ++y)
        image.SetRGB(wxRect(0, y, 4, 1), static_cast<unsigned char>(y), 100, 200);
    // From 64 in the first row to 0 in the last of thirty rows, so each of the 29 steps takes off
    // about 2.2.
    const int alpha[30] = {64, 62, 59, 57, 55, 53, 51, 48, 46, 44, 42, 40, 37, 35, 33,
                           31, 29, 26, 24, 22, 20, 18, 15, 13, 11, 9,  7,  4,  2,  0};
    const wxImage reflection = MakeThumbnailReflection(image).ConvertToImage();
    ASSERT_EQ(reflection.GetSize(), wxSize(4, 30));
    ASSERT_TRUE(reflection.HasAlpha());
    for (int y = 0; y < 30; ++y)
    {
        // The leftmost and the rightmost column have the same values, as the fading runs from top
        // to bottom and not sideways.
        EXPECT_EQ(reflection.GetAlpha(0, y), alpha[y]) << y;
        EXPECT_EQ(reflection.GetAlpha(3, y), alpha[y]) << y;
        // The picture is upside down: row 0 shows the picture's row 29, and row 29 shows its row
        // 0.
        EXPECT_EQ(reflection.GetRed(0, y), 29 - y) << y;
    }

    // A tall thumbnail: its last forty rows, the last one first at 64.
    wxImage tall = SolidImage(10, 150, *wxBLUE);
    // Just the bottom row is red, so a red first row in the reflection shows that it begins at the
    // thumbnail's lower edge. Rows 149 up to 110 make the forty.
    tall.SetRGB(wxRect(0, 149, 10, 1), 255, 0, 0);
    // The path leads nowhere, since the reflection is made from the picture passed in.
    wxTemplateThumbnailItem item("/nowhere/t.zlvt");
    item.CreateReflection(tall);
    const wxImage strip = item.m_reflection.ConvertToImage();
    ASSERT_EQ(strip.GetSize(), wxSize(10, 40));
    EXPECT_EQ(strip.GetAlpha(5, 0), 64);
    EXPECT_EQ(strip.GetRed(5, 0), 255);
    EXPECT_EQ(strip.GetAlpha(5, 39), 0);
    // An invalid picture gives an invalid bitmap, which callers can test with IsOk.
    EXPECT_FALSE(MakeThumbnailReflection(wxImage()).IsOk());
}

TEST(TemplateThumbnailTest, GoldFrameOnlyAroundTheFocusItem)
{
    REQUIRE_DISPLAY();
    const wxBitmap thumbnail(SolidImage(20, 10, *wxBLUE));
    struct Case
    {
        int flags;
        bool centred;
        bool frame;
    };
    // 8 and 9 bring the frame, 1 and 5 do not, so it hangs on the bit worth 8. The last row adds
    // centring, to show that the frame follows the thumbnail's place.
    for (const Case& c : {Case{1, false, false}, Case{5, false, false}, Case{8, false, true}, Case{9, true, true}})
    {
        wxBitmap target(100, 100);
        {
            wxMemoryDC dc(target);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            DrawTemplateThumbnail(dc, wxRect(10, 10, 80, 80), thumbnail, wxBitmap(), c.flags, c.centred);
            // A bitmap has to be taken out of the DC before it can be converted and read.
            dc.SelectObject(wxNullBitmap);
        }
        const wxImage image = target.ConvertToImage();
        // Standing on the area's bottom, or centred in it.
        const int x = 10 + (80 - 20) / 2, y = c.centred ? 10 + (80 - 10) / 2 : 90 - 10;
        EXPECT_EQ(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), *wxBLUE) << c.flags;
        // Three pixels outside the thumbnail's corner lies the frame, if there is one.
        const wxColour corner(image.GetRed(x - 3, y - 3), image.GetGreen(x - 3, y - 3), image.GetBlue(x - 3, y - 3));
        EXPECT_EQ(corner == wxColour(246, 215, 86), c.frame) << c.flags;
        // One pixel to the left of the thumbnail the background must still show, so the frame
        // keeps a gap and does not touch the picture.
        const wxColour inner(image.GetRed(x - 1, y + 4), image.GetGreen(x - 1, y + 4), image.GetBlue(x - 1, y + 4));
        EXPECT_EQ(inner, *wxBLACK) << c.flags;
    }
}

TEST_F(TemplateLibraryTest, PreviewIsFittedIntoTheBoxAndNeverEnlarged)
{
    struct Case
    {
        wxSize preview, shown;
    };
    // The box is 150 by 150, and the longer side decides. 300 by 200 is halved; 100 by 50 already
    // fits and stays; 90 by 600 is divided by four, and the width of 22.5 becomes 22.
    for (const Case& c : {Case{{300, 200}, {150, 100}}, Case{{100, 50}, {100, 50}}, Case{{90, 600}, {22, 150}}})
    {
        // No such template is written. The item has to be content with the picture of the same
        // name beside it.
        const wxString path = library + "/p.zlvt";
        ASSERT_TRUE(SolidImage(c.preview.x, c.preview.y, *wxRED).SaveFile(library + "/p.jpg", wxBITMAP_TYPE_JPEG));
        wxTemplateThumbnailItem item(path);
        EXPECT_TRUE(item.Load(nullptr, false));
        EXPECT_EQ(item.m_thumbnail.GetSize(), c.shown);
        // The reflection is at most forty rows high, and no higher than the thumbnail itself.
        EXPECT_EQ(item.m_reflection.GetHeight(), std::min(40, c.shown.y));
    }
}

TEST_F(TemplateLibraryTest, TemplateWithoutPreviewIsRenderedOnceAndItsPreviewKept)
{
    const wxString path = Install("Simple");
    const wxString preview = library + "/Simple.jpg";
    // Makes sure that the picture found later was made by Load and did not come with the template.
    ASSERT_FALSE(wxFileExists(preview));
    {
        wxTemplateThumbnailItem item(path);
        EXPECT_TRUE(item.Load(nullptr, false));
        ASSERT_TRUE(item.m_thumbnail.IsOk());
        EXPECT_LE(item.m_thumbnail.GetWidth(), 150);
        EXPECT_LE(item.m_thumbnail.GetHeight(), 150);
        EXPECT_TRUE(item.m_reflection.IsOk());
    }
    // A JPEG within 150 by 150, without the reflection.
    ASSERT_TRUE(wxFileExists(preview));
    const std::string bytes = ReadAll(preview);
    ASSERT_GE(bytes.size(), 3u);
    // Looks at the content and not just at the name: a JPEG file begins with these three bytes.
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\xD8\xFF"));
    wxImage written;
    ASSERT_TRUE(written.LoadFile(preview, wxBITMAP_TYPE_JPEG));
    EXPECT_LE(written.GetWidth(), 150);
    EXPECT_LE(written.GetHeight(), 150);

    // The next listing reads the preview: the template itself is not needed.
    ASSERT_TRUE(wxRemoveFile(path));
    wxTemplateThumbnailItem again(path);
    EXPECT_TRUE(again.Load(nullptr, false));
    // The stored preview already fits the box, so reading it back must not scale it again.
    EXPECT_EQ(again.m_thumbnail.GetSize(), written.GetSize());

    // A preview that cannot be read counts as missing; with no template
    // either, a white box of the box's size and no reflection.
    ASSERT_TRUE(WriteAll(preview, "not a picture"));
    wxTemplateThumbnailItem missing(path);
    EXPECT_FALSE(missing.Load(nullptr, false));
    EXPECT_EQ(missing.m_thumbnail.GetSize(), wxSize(150, 150));
    const wxImage white = missing.m_thumbnail.ConvertToImage();
    EXPECT_EQ(white.GetRed(75, 75) + white.GetGreen(75, 75) + white.GetBlue(75, 75), 3 * 255);
    EXPECT_FALSE(missing.m_reflection.IsOk());
}

// The shipped template's pages hold no objects: its home page is still
// drawn as a page with its header band, not as a dot.
TEST_F(TemplateLibraryTest, TheShippedTemplatesThumbnailShowsAPage)
{
    const wxString path = Install("Simple");
    wxTemplateThumbnailItem item(path);
    EXPECT_TRUE(item.Load(nullptr, false));
    const wxImage thumbnail = item.m_thumbnail.ConvertToImage();
    ASSERT_TRUE(thumbnail.IsOk());
    // The width fills the box exactly, so the page was measured by its own size and not by its
    // objects, of which it has none.
    EXPECT_EQ(thumbnail.GetWidth(), 150);
    EXPECT_GE(thumbnail.GetHeight(), 100);
    // The band: blue at the top, fading to the page's white below it.
    const int middle = thumbnail.GetWidth() / 2;
    // Limits and not exact colours, because scaling the page down mixes neighbouring pixels.
    EXPECT_LT(thumbnail.GetRed(middle, 2), 80);
    EXPECT_GT(thumbnail.GetBlue(middle, 2), 140);
    // Near white in sum: the three channels must come to more than 720 of the possible 765.
    const int bottom = thumbnail.GetHeight() - 3;
    EXPECT_GT(thumbnail.GetRed(middle, bottom) + thumbnail.GetGreen(middle, bottom) +
                  thumbnail.GetBlue(middle, bottom), 3 * 240);
}

TEST_F(TemplateLibraryTest, PreviewOfALargePageFitsTheBox)
{
    // A page 600 by 900 pixels, its form filling it.
    CObjectKindRegistry& kinds = CObjectKindRegistry::Get();
    // The template is read back from its file, which needs the form's kind to be known. The result
    // is kept, so that the kind is taken out again only if this test put it in.
    const bool registered = kinds.Register(MakeObjectKind<CWebForm>(NoToolID, "Form", 0, nullptr));
    struct Unregister
    {
        bool registered;
        // A destructor does this so that it also happens when an ASSERT leaves the test early. The
        // guard is made before the document and so outlives it, and the kind stays known while the
        // form exists.
        ~Unregister()
        {
            if (registered)
                CObjectKindRegistry::Get().Unregister("CWebForm");
        }
    } unregister{registered};
    CZelvanDoc site;
    site.TemporaryDocument = true;
    wxString name = "index";
    CZelvanPageItem* index = site.FindPageID(site.AddPage(name, -1));
    // The form's lower right corner sets the size of the page, which is otherwise empty.
    site.Add(index, new CWebForm(wxRect(0, 0, 600, 900)));
    const wxString path = library + "/Tall.zlvt";
    ASSERT_TRUE(site.SaveTemplate(path));
    wxTemplateThumbnailItem item(path);
    EXPECT_TRUE(item.Load(nullptr, false));
    wxImage written;
    ASSERT_TRUE(written.LoadFile(library + "/Tall.jpg", wxBITMAP_TYPE_JPEG));
    // The page measures a pixel past the form's edges.
    EXPECT_EQ(written.GetHeight(), 150);
    // 900 rows shrink to 150, a sixth, and 600 columns to 100. The extra pixel may move the
    // rounded width by one.
    EXPECT_NEAR(written.GetWidth(), 100, 1);
    EXPECT_EQ(item.m_thumbnail.GetSize(), written.GetSize());
    EXPECT_EQ(item.m_reflection.GetSize(), wxSize(written.GetWidth(), 40));
}

TEST_F(TemplateLibraryTest, CraftedTemplateInTheGalleryUnpacksNothingOutsideItsFolder)
{
    // The shipped template with its packed picture renamed to a path.
    std::string bytes = ReadAll(ShippedTemplatePath());
    // Each character of the name is stored as two bytes, the first of them zero. The length has to
    // be given, because the string would otherwise end at the first zero byte.
    const std::string from("\0h\0e\0a\0d\0e\0r\0.\0p\0n\0g", 20);
    // Ten characters like the name it replaces, so the file keeps its length and whatever follows
    // stays in its place.
    const std::string to("\0.\0.\0/\0h\0d\0r\0.\0p\0n\0g", 20);
    int replaced = 0;
    // The search goes on one byte after the last match, and replaced counts the hits.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1), ++replaced)
        bytes.replace(at, from.size(), to);
    // The name stands in the shipped template twice. If that changes, the test stops here and does
    // not go on with a template altered in part.
    ASSERT_EQ(replaced, 2);
    // Without its extension the second name is "..", which as a folder name would mean the parent
    // folder.
    for (const char* name : {"Crafted.zlvt", "...zlvt"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteAll(library + "/" + name, bytes));
        wxTemplateThumbnailItem item(library + "/" + name);
        item.Load(nullptr, false);
        // No thumbnail at all, unlike the white box that a missing template gets.
        EXPECT_FALSE(item.m_thumbnail.IsOk());
        // Removed again, so that the check after the loop can expect an empty home folder.
        ASSERT_TRUE(wxRemoveFile(library + "/" + name));
    }
    // Nothing was written anywhere: no picture, no preview, no folder.
    EXPECT_EQ(FilesBelow(wxString(home.Path().string())), std::vector<std::string>());
}

TEST_F(TemplateLibraryTest, GalleryListsCategoriesAndChoosesATemplate)
{
    Install("Simple");
    Install("Shop", "Business");
    // Neither a template nor a category, so it must appear in neither list.
    ASSERT_TRUE(WriteAll(library + "/notes.txt", "x"));
    CSelectTemplateDlg dialog(nullptr, 10021, "Template Chooser");
    EXPECT_EQ(dialog.GetId(), 10021);
    // "Default" stands for the library folder itself and comes first; "Business" is the subfolder.
    ASSERT_EQ(dialog.m_pCategories->GetCount(), 2u);
    EXPECT_EQ(dialog.m_pCategories->GetString(0), "Default");
    EXPECT_EQ(dialog.m_pCategories->GetString(1), "Business");
    // Templates in a category are not shown under "Default".
    EXPECT_EQ(Gallery(dialog), std::vector<wxString>{"Simple.zlvt"});
    EXPECT_FALSE(dialog.m_pChoose->IsEnabled());
    EXPECT_TRUE(dialog.m_pTemplates->HasFlag(wxTH_TEXT_LABEL));

    Select(dialog, 0);
    EXPECT_TRUE(dialog.m_pChoose->IsEnabled());
    EXPECT_EQ(dialog.m_strTemplatePath, library + "/Simple.zlvt");

    // Another category: the choice stays.
    dialog.m_pCategories->SetSelection(1);
    // Setting the selection from code sends no event, so the dialog has to be told by hand.
    wxCommandEvent chosen(wxEVT_COMBOBOX, CSelectTemplateDlg::CategoryId);
    chosen.SetEventObject(dialog.m_pCategories);
    dialog.m_pCategories->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Gallery(dialog), std::vector<wxString>{"Shop.zlvt"});
    EXPECT_TRUE(dialog.m_pChoose->IsEnabled());
    EXPECT_EQ(dialog.m_strTemplatePath, library + "/Simple.zlvt");
    // A selection event without an item takes nothing.
    Select(dialog, 5);
    // The category has one template, so index 5 is past its end and the earlier choice has to
    // stay.
    EXPECT_EQ(dialog.m_strTemplatePath, library + "/Simple.zlvt");
}

TEST_F(TemplateLibraryTest, InstallsATemplateFileUnderALowerCaseExtension)
{
    // Outside the library, with the extension in capitals; it must be recognised and installed as
    // ".zlvt".
    const wxString outside = wxString(home.Path().string()) + "/in/x.ZLVT";
    ASSERT_TRUE(WriteAll(outside, ReadAll(ShippedTemplatePath())));
    // A preview with the new template's name. Were it kept, the gallery would show the old picture
    // for the new template.
    ASSERT_TRUE(WriteAll(library + "/x.jpg", "stale preview of an older x"));
    CSelectTemplateDlg dialog(nullptr);
    wxString message;
    wxTEST_DIALOG(dialog.InstallTemplate(outside), NoteMessage(&message));
    EXPECT_EQ(message, "Install Template: Successfully installed\r\n\r\n" + library + "/x.zlvt");
    EXPECT_EQ(ReadAll(library + "/x.zlvt"), ReadAll(ShippedTemplatePath()));
    // The dialog was open during the installation, so it has to fill its gallery anew by itself.
    EXPECT_EQ(Gallery(dialog), std::vector<wxString>{"x.zlvt"});
    // The preview was made from the new template.
    EXPECT_NE(ReadAll(library + "/x.jpg"), "stale preview of an older x");

    // x.txt does not exist either, so this answer rests on the extension alone. The missing .zlvt
    // below has a known extension and fails at copying.
    wxTEST_DIALOG(dialog.InstallTemplate(wxString(home.Path().string()) + "/in/x.txt"), NoteMessage(&message));
    EXPECT_EQ(message, "Install Template: Unknown file type");
    wxTEST_DIALOG(dialog.InstallTemplate(wxString(home.Path().string()) + "/in/missing.zlvt"),
                  NoteMessage(&message));
    EXPECT_EQ(message, "Install Template: Failed to install template!");
}

TEST_F(TemplateLibraryTest, ZipInstallsOnlyTemplatesAndPreviewsFlat)
{
    const std::string shipped = ReadAll(ShippedTemplatePath());
    const std::string preview = JpegBytes(40, 30);
    const wxString in = wxString(home.Path().string()) + "/in/";
    // The entries of an archive, the expected message and the files that must then lie in the
    // library. Previews made while listing are not named in the rows; the loop adds them.
    struct Case
    {
        const char* name;
        std::vector<ZipEntry> entries;
        const char* message;
        std::vector<std::string> installed;  // the library afterwards
    };
    // Entries lose their folders, with "/" or "\" alike, so a/t.zlvt and b/t.zlvt meet as t.zlvt
    // and the later one stays. "t.zlvt/" ends like a template but is a folder. The UTF-8 name is
    // written in two pieces, because the "be" that follows would otherwise be read as part of the
    // hex escape.
    const Case cases[] = {
        {"later wins", {{"a/t.zlvt", "first"}, {"b/t.zlvt", shipped}, {"b/t.jpg", preview}},
         "Successfully installed", {"t.jpg", "t.zlvt"}},
        {"paths are dropped",
         {{"../../evil.zlvt", shipped}, {"/abs/root.zlvt", shipped}, {"..\\win.zlvt", shipped}},
         "Successfully installed", {"evil.zlvt", "root.zlvt", "win.zlvt"}},
        {"other files stay out",
         {{"run.sh", "#!/bin/sh"}, {"page.html", "<p>"}, {"t.zlvt/", ""}, {"ok.zlvt", shipped}},
         "Successfully installed", {"ok.zlvt"}},
        {"names in UTF-8", {{"\xC3\x9C" "ber.zlvt", shipped}}, "Successfully installed", {"\xC3\x9C" "ber.zlvt"}},
        {"only folders", {{"a/", ""}, {"a/b/", ""}}, "Failed to unzip template!", {}},
        {"nothing usable", {{"readme.txt", "hello"}}, "Failed to unzip template!", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty library, so the list of files afterwards can be compared
        // exactly.
        wxFileName::Rmdir(library, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(MakeSureDirectoryPathExists(library));
        ASSERT_TRUE(WriteAll(in + "pack.zip", MakeZip(c.entries)));
        CSelectTemplateDlg dialog(nullptr);
        wxString message;
        wxTEST_DIALOG(dialog.InstallTemplate(in + "pack.zip"), NoteMessage(&message));
        EXPECT_EQ(message, wxString("Install Template: ") + c.message);
        // Listing renders a preview for each template without one.
        std::vector<std::string> expected = c.installed;
        // Goes through the row's own list, because expected grows inside the loop and its
        // iterators could become invalid.
        for (const std::string& file : c.installed)
        {
            // Swaps the five characters of ".zlvt" for ".jpg", so ok.zlvt gives ok.jpg. A preview
            // that came in the archive is in the list already and is not added twice.
            const std::string jpg = file.substr(0, file.size() - 5) + ".jpg";
            if (file.size() > 5 && file.substr(file.size() - 5) == ".zlvt" &&
                std::find(expected.begin(), expected.end(), jpg) == expected.end())
                expected.push_back(jpg);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesBelow(library), expected);
        if (std::string(c.name) == "later wins")
        {
            // The first entry of that name held just the word "first", so these bytes show that
            // the later one replaced it.
            EXPECT_EQ(ReadAll(library + "/t.zlvt"), shipped);
            // The packed preview is kept as it came and is not replaced by a rendered one.
            EXPECT_EQ(ReadAll(library + "/t.jpg"), preview);
        }
        // The archive's own folder holds the archive and nothing else, so nothing was unpacked
        // beside it.
        EXPECT_EQ(FilesBelow(wxString(home.Path().string()) + "/in"), std::vector<std::string>{"pack.zip"});
    }

    // Entries past the most an archive may hold are not looked at.
    {
        // The template is placed one past the limit, behind as many text files as an archive may
        // hold, and is not found.
        std::vector<ZipEntry> many;
        for (int i = 0; i < CSelectTemplateDlg::MaxArchiveEntries; ++i)
            many.push_back({wxString::Format("n%05d.txt", i).ToStdString(), ""});
        many.push_back({"late.zlvt", shipped});
        wxFileName::Rmdir(library, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(MakeSureDirectoryPathExists(library));
        ASSERT_TRUE(WriteAll(in + "many.zip", MakeZip(many, 0)));
        CSelectTemplateDlg dialog(nullptr);
        wxString message;
        wxTEST_DIALOG(dialog.InstallTemplate(in + "many.zip"), NoteMessage(&message));
        EXPECT_EQ(message, "Install Template: Failed to unzip template!");
        // With one text file fewer, the template becomes the last entry within the limit and is
        // installed. The two runs together fix the limit exactly.
        many.erase(many.begin());
        ASSERT_TRUE(WriteAll(in + "many.zip", MakeZip(many, 0)));
        wxTEST_DIALOG(dialog.InstallTemplate(in + "many.zip"), NoteMessage(&message));
        EXPECT_EQ(message, "Install Template: Successfully installed");
    }

    // No archive at all, and an entry whose sizes claim far more than it
    // holds: nothing is installed and nothing is read past the entry.
    wxFileName::Rmdir(library, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(MakeSureDirectoryPathExists(library));
    // The first archive has just the opening bytes of a zip file. The second is a proper one,
    // changed after it was made.
    for (const std::string& archive : {std::string("PK\x03\x04 not really"), [&] {
             std::string zip = MakeZip({{"big.zlvt", "0123456789"}}, 0);
             // Compressed and uncompressed size of the local header.
             const std::string lie("\xF0\xFF\xFF\x7F\xF0\xFF\xFF\x7F", 8);
             // In a zip file's local header the compressed size is at offset 18, with four bytes,
             // and the uncompressed size follows with four more. Eight bytes replace eight, so the
             // rest of the archive stays where it was.
             zip.replace(18, 8, lie);
             return zip;
         }()})
    {
        ASSERT_TRUE(WriteAll(in + "bad.zip", archive));
        CSelectTemplateDlg dialog(nullptr);
        wxString message;
        wxTEST_DIALOG(dialog.InstallTemplate(in + "bad.zip"), NoteMessage(&message));
        // Both archives get the same answer as one without any template.
        EXPECT_EQ(message, "Install Template: Failed to unzip template!");
        EXPECT_EQ(FilesBelow(library), std::vector<std::string>());
    }
}

TEST_F(TemplateLibraryTest, DeleteAndRenameActOnTheTemplateUnderTheMenu)
{
    Install("One");
    Install("Two");
    Install("Three");
    CSelectTemplateDlg dialog(nullptr);
    ASSERT_EQ(Gallery(dialog), (std::vector<wxString>{"One.zlvt", "Three.zlvt", "Two.zlvt"}));
    // Install writes no previews; this one was made when the dialog listed its templates.
    ASSERT_TRUE(wxFileExists(library + "/Two.jpg"));
    // "One" is selected, the menu was opened on "Two".
    dialog.m_pTemplates->Select(ItemOf(dialog, "One"));
    // Deleting and renaming work on this index and not on the selection. The gallery is filled
    // again after a change and the positions move, so each later step looks up its item by name.
    dialog.m_ContextItem = ItemOf(dialog, "Two");

    wxString message;
    wxTEST_DIALOG(dialog.DeleteTemplate(), NoteMessage(&message, wxID_NO));
    EXPECT_EQ(message, "Confirm Delete: Are you sure you want to delete the selected template");
    EXPECT_TRUE(wxFileExists(library + "/Two.zlvt"));
    wxTEST_DIALOG(dialog.DeleteTemplate(), NoteMessage(&message, wxID_YES));
    EXPECT_FALSE(wxFileExists(library + "/Two.zlvt"));
    // The preview goes with its template; left behind, it would be shown for the next template of
    // that name.
    EXPECT_FALSE(wxFileExists(library + "/Two.jpg"));
    EXPECT_TRUE(wxFileExists(library + "/One.zlvt"));
    EXPECT_EQ(Gallery(dialog), (std::vector<wxString>{"One.zlvt", "Three.zlvt"}));

    // Rename "Three" (not the selected "One"); a name that is no file name
    // is refused.
    dialog.m_ContextItem = ItemOf(dialog, "Three");
    wxString prompt;
    // Two dialogs are expected in this order: the prompt, then the refusal. The prompt offers the
    // present name without its extension.
    wxTEST_DIALOG(dialog.RenameTemplate(), AnswerText("a/b", &prompt), NoteMessage(&message));
    EXPECT_EQ(prompt, "Name: Three");
    EXPECT_TRUE(message.StartsWith("Rename Template: 'a/b' cannot be used as a name")) << message;
    EXPECT_TRUE(wxFileExists(library + "/Three.zlvt"));

    // The refusal changed nothing, so the index still means "Three". A free name needs no further
    // question.
    wxTEST_DIALOG(dialog.RenameTemplate(), AnswerText("Four"));
    EXPECT_FALSE(wxFileExists(library + "/Three.zlvt"));
    EXPECT_TRUE(wxFileExists(library + "/Four.zlvt"));
    // The preview is renamed along with the template.
    EXPECT_TRUE(wxFileExists(library + "/Four.jpg"));
    EXPECT_EQ(Gallery(dialog), (std::vector<wxString>{"Four.zlvt", "One.zlvt"}));

    // Onto another template: asked first; No keeps both.
    dialog.m_ContextItem = ItemOf(dialog, "Four");
    const std::string one = ReadAll(library + "/One.zlvt");
    // The installed templates are copies of one file, so overwriting one with another could not be
    // seen. Bytes of its own make "Four" recognisable.
    ASSERT_TRUE(WriteAll(library + "/Four.zlvt", "four's own bytes"));
    wxTEST_DIALOG(dialog.RenameTemplate(), AnswerText("One"), NoteMessage(&message, wxID_NO));
    EXPECT_EQ(message, "Rename Template: A template with the name 'One' already exists.\n"
                       "Are you sure you want to overwrite this template?");
    EXPECT_EQ(ReadAll(library + "/One.zlvt"), one);
    EXPECT_TRUE(wxFileExists(library + "/Four.zlvt"));
    // After No the index still means "Four". This time its bytes take the place of One's, and the
    // old name disappears.
    wxTEST_DIALOG(dialog.RenameTemplate(), AnswerText("One"), NoteMessage(&message, wxID_YES));
    EXPECT_EQ(ReadAll(library + "/One.zlvt"), "four's own bytes");
    EXPECT_FALSE(wxFileExists(library + "/Four.zlvt"));
    EXPECT_EQ(Gallery(dialog), std::vector<wxString>{"One.zlvt"});
}

TEST_F(TemplateLibraryTest, NewPageDialogListsEveryPageOfTheTemplate)
{
    Install("Simple");
    // What the template holds: index, contact, about/ (history).
    CZelvanDoc shipped;
    shipped.TemporaryDocument = true;
    shipped.SetTitle("check");
    // Loaded apart from the dialog, to have the template's page ids for comparison.
    ASSERT_TRUE(shipped.LoadFromTemplate(library + "/Simple.zlvt"));
    CZelvanPageItem* history = shipped.FindPageName("history");
    ASSERT_NE(history, nullptr);
    // Confirms that history lies in a folder, which the check on reflections below relies on.
    ASSERT_TRUE(shipped.GetParentItem(history)->IsFolder);

    CSelectTemplateForPageDlg dialog(nullptr, 10036, "New Page from Template");
    ASSERT_EQ(dialog.m_pTemplates->GetCount(), 1u);
    // The first template is selected on opening, so its pages are listed without a click. A page
    // still has to be chosen, and until then OK stays disabled.
    EXPECT_EQ(dialog.m_pTemplates->GetSelection(), 0);
    EXPECT_EQ(dialog.m_strTemplatePath, library + "/Simple.zlvt");
    EXPECT_FALSE(dialog.m_pOK->IsEnabled());
    EXPECT_EQ(dialog.m_nPageID, -1);
    std::vector<wxString> pages;
    for (int i = 0; i < dialog.m_pPages->GetCount(); ++i)
    {
        auto* item = dynamic_cast<wxPageThumbnailItem*>(dialog.m_pPages->GetItem(i));
        ASSERT_NE(item, nullptr);
        pages.push_back(item->GetFilename());
        // The ids must match those of a document loaded separately, because the chosen id is used
        // after the dialog to find the page in the template.
        EXPECT_EQ(item->m_pageID, shipped.FindPageName(item->GetFilename())->PageID);
        EXPECT_TRUE(item->m_thumbnail.IsOk());
        // Top-level pages only stand on a reflection.
        EXPECT_EQ(item->m_reflection.IsOk(), item->GetFilename() != "history") << item->GetFilename();
    }
    // The about folder itself is not listed, while the page inside it is.
    EXPECT_EQ(pages, (std::vector<wxString>{"index", "contact", "history"}));

    wxThumbnailEvent chosen(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, CSelectTemplateForPageDlg::PagesId);
    chosen.SetEventObject(dialog.m_pPages);
    // Position 2 is history, so the choice also works for a page inside a folder.
    chosen.SetIndex(2);
    dialog.m_pPages->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(dialog.m_nPageID, history->PageID);
    EXPECT_TRUE(dialog.m_pOK->IsEnabled());
}

// Looking at a template (its thumbnail in the gallery, its pages in "New
// Page from Template") unpacks its files only into the running copy's work
// folder, and they go with the document that read them: six looks at a
// template carrying a picture leave nothing behind, in the user's data or
// in the work folder.
TEST_F(TemplateLibraryTest, LookingAtATemplateLeavesNoFilesBehind)
{
    const wxString path = Install("Simple");
    const wxString work = CWorkFolder::GetRoot();
    ASSERT_FALSE(work.empty());
    // Taken after the template was installed, so that it belongs to the state that must come back.
    const std::vector<std::string> homeBefore = FilesBelow(wxString(home.Path().string()));
    const std::vector<std::string> workBefore = FilesBelow(work);
    // Two looks in each of three rounds make the six.
    for (int look = 0; look < 3; ++look)
    {
        SCOPED_TRACE(look);
        {
            // The inner blocks end each look, so that what belongs to it is released before the
            // next one and before the checks.
            wxTemplateThumbnailItem item(path);
            EXPECT_TRUE(item.Load(nullptr, false));
            EXPECT_TRUE(item.m_thumbnail.IsOk());
        }
        // The preview written beside the template is what the gallery keeps.
        EXPECT_TRUE(wxRemoveFile(library + "/Simple.jpg"));
        {
            CSelectTemplateForPageDlg dialog(nullptr, 10036, "New Page from Template");
            // index, contact and history: the template was read in full.
            EXPECT_EQ(dialog.m_pPages->GetCount(), 3);
        }
    }
    EXPECT_EQ(FilesBelow(wxString(home.Path().string())), homeBefore);
    EXPECT_FALSE(wxDir::Exists(CZelvanApp::GetUserDataFolder() + "/templatedata"));
    EXPECT_EQ(FilesBelow(work), workBefore);
    wxDir folder(work);
    wxString left;
    // The lists compared above hold files, so an empty folder left behind would not show in them.
    // GetFirst returns false when no folder has a name beginning with "template".
    EXPECT_FALSE(folder.GetFirst(&left, "template*", wxDIR_DIRS | wxDIR_HIDDEN)) << left;
}
