// The image list dialog and the image dialog of the photo gallery and the
// photo album, driven through the toolkit's modal-dialog test hooks: the
// rows, Add (one image or several files), Edit, Remove, the moves, Cancel,
// the description of the album, and "|" inside a field.

#include "objects/media/GalleryTestSupport.h"
#include "support/ControlEvents.h"

#include "objectdialogs/media/PhotoGalleryAddImageDlg.h"
#include "objectdialogs/media/PhotoGalleryImagesDlg.h"
#include "objects/media/PhotoGalleryImagesProperty.h"

#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>

using namespace gallery_test;

namespace
{
// Button ids of the image list dialog, which have to match the ids that dialog gives its buttons.
enum
{
    ImagesAdd = 11151,
    ImagesEdit = 11000,
    ImagesRemove = 11152,
    ImagesMoveUp = 11153,
    ImagesMoveDown = 11154
};

// One expectation for different dialog classes: the function inspects or fills the dialog, and its
// result stands in for that of ShowModal. A test therefore ends each function with wxID_OK or
// wxID_CANCEL.
template <typename T>
class GalleryAnswer : public wxExpectModalBase<T>
{
public:
    explicit GalleryAnswer(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};

// The image dialog answered as the user would: the fields go into the
// controls, edit types into them, and OK takes them back.
GalleryAnswer<CPhotoGalleryAddImageDlg> ImageAnswer(int answer, std::function<void(CPhotoGalleryAddImageDlg*)> edit)
{
    // The hook answers in place of the modal loop, so the transfers that loop would bring are made
    // by hand. The order matters: filling the boxes after the edit would overwrite what was typed.
    // On Cancel nothing is read back, and the dialog's members keep their old values.
    return GalleryAnswer<CPhotoGalleryAddImageDlg>([answer, edit](CPhotoGalleryAddImageDlg* d) {
        d->TransferDataToWindow();
        if (edit)
            edit(d);
        if (answer == wxID_OK)
            EXPECT_TRUE(d->TransferDataFromWindow());
        return answer;
    });
}

// Returns nothing because ASSERT_NE needs a void function; a failed lookup leaves this helper but
// does not by itself end the calling test.
void Type(wxWindow* dialog, int id, const wxString& text)
{
    auto* field = wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
    ASSERT_NE(field, nullptr);
    field->ChangeValue(text);
}

wxString Cell(CPhotoGalleryImagesDlg& dialog, long row, int column)
{
    return dialog.m_pList->GetItemText(row, column);
}

// Sets the selected state directly, as a click on the row would; the buttons act on the selected
// row.
void Select(CPhotoGalleryImagesDlg& dialog, long row)
{
    dialog.m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

class PhotoGalleryDialogsTest : public ::testing::Test
{
protected:
    // Checked before each test of this fixture, so the test bodies need not repeat it.
    void SetUp() override { REQUIRE_DISPLAY(); }
};
} // namespace

TEST_F(PhotoGalleryDialogsTest, TheGalleryListRowsAndFields)
{
    CPhotoGalleryImagesDlg dialog(nullptr, 10126, "Images");
    // Three shapes of entry: a plain pair, a path without a bar, and a title with an escaped bar
    // followed by a third field.
    dialog.m_Images.Add("/p/a.png|Sea");
    dialog.m_Images.Add("/p/no-title.png");
    dialog.m_Images.Add("/p/c.png|x\\|y|third field");
    dialog.OnInitDialog();
    // Without descriptions the list has two columns, so the third field has no cell to live in and
    // is lost when OK rebuilds the entries.
    ASSERT_EQ(dialog.m_pList->GetColumnCount(), 2);
    ASSERT_EQ(dialog.m_pList->GetItemCount(), 3);
    EXPECT_EQ(Cell(dialog, 1, 0), "/p/no-title.png");
    EXPECT_EQ(Cell(dialog, 1, 1), "");
    EXPECT_EQ(Cell(dialog, 2, 1), "x|y");
    dialog.OnOK();
    // The third field goes; a "|" inside the title is kept escaped.
    const wxArrayString expected = [] {
        wxArrayString list;
        list.Add("/p/a.png|Sea");
        list.Add("/p/no-title.png|");
        list.Add("/p/c.png|x\\|y");
        return list;
    }();
    // The path without a title gains a closing bar, as both fields are written even when one is
    // empty.
    EXPECT_EQ(dialog.m_Images, expected);
}

TEST_F(PhotoGalleryDialogsTest, TheAlbumListAddsEditsRemovesAndMoves)
{
    CPhotoGalleryImagesDlg dialog(nullptr, 10126, "Images");
    // Has to be set before OnInitDialog, which creates the third column according to it.
    dialog.m_ShowDescription = true;
    dialog.m_Images.Add("/p/a.png|A|first");
    dialog.m_Images.Add("/p/b.png|B");
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.m_pList->GetColumnCount(), 3);
    EXPECT_EQ(Cell(dialog, 0, 2), "first");

    {
        // Add: the image dialog shows its description row.
        auto add = ImageAnswer(wxID_OK, [](CPhotoGalleryAddImageDlg* d) {
            EXPECT_EQ(d->GetTitle(), "Add Image");
            EXPECT_TRUE(d->m_pDescription->IsShown());
            // Both the file name and the description contain a bar, so the new row tests that
            // cells hold such text unsplit.
            Type(d, CPhotoGalleryAddImageDlg::FileNameId, "/p/c|d.png");
            Type(d, CPhotoGalleryAddImageDlg::TitleId, "C");
            Type(d, CPhotoGalleryAddImageDlg::DescriptionId, "two\\|parts");
        });
        wxTEST_DIALOG(dialog.AddOneImage(), add);
    }
    ASSERT_EQ(dialog.m_pList->GetItemCount(), 3);
    {
        // Types a file name before cancelling, so the unchanged row count shows that typing alone
        // adds nothing.
        auto cancel = ImageAnswer(wxID_CANCEL, [](CPhotoGalleryAddImageDlg* d) {
            Type(d, CPhotoGalleryAddImageDlg::FileNameId, "/p/ignored.png");
        });
        wxTEST_DIALOG(dialog.AddOneImage(), cancel);
    }
    EXPECT_EQ(dialog.m_pList->GetItemCount(), 3);

    // Edit without a selection does nothing; with one it opens the row.
    ClickButton(&dialog, ImagesEdit);
    Select(dialog, 1);
    {
        auto edit = ImageAnswer(wxID_OK, [](CPhotoGalleryAddImageDlg* d) {
            EXPECT_EQ(d->GetTitle(), "Edit Image");
            EXPECT_EQ(d->m_FileName, "/p/b.png");
            // The entry for b.png has two fields, and the missing third one reads as empty.
            EXPECT_EQ(d->m_Description, "");
            Type(d, CPhotoGalleryAddImageDlg::DescriptionId, "second");
        });
        wxTEST_DIALOG(ClickButton(&dialog, ImagesEdit), edit);
    }
    EXPECT_EQ(Cell(dialog, 1, 2), "second");

    // Moves carry the row and its selection; the ends stay.
    Select(dialog, 2);
    // The new row goes from index 2 to 1 and then to 0; the third click finds it at the top and
    // must leave it there. The selection has to travel along, or the second click would move
    // another row.
    ClickButton(&dialog, ImagesMoveUp);
    ClickButton(&dialog, ImagesMoveUp);
    ClickButton(&dialog, ImagesMoveUp);
    EXPECT_EQ(Cell(dialog, 0, 0), "/p/c|d.png");
    EXPECT_EQ(dialog.GetSelectedRow(), 0);
    ClickButton(&dialog, ImagesMoveDown);
    EXPECT_EQ(Cell(dialog, 1, 0), "/p/c|d.png");
    // Removes the row just moved to index 1, leaving a.png and b.png, and no row is selected
    // afterwards.
    ClickButton(&dialog, ImagesRemove);
    EXPECT_EQ(dialog.m_pList->GetItemCount(), 2);
    EXPECT_EQ(dialog.GetSelectedRow(), -1);

    // Several files at once: named by their file names, descriptions empty.
    wxArrayString files;
    files.Add("/q/one.jpg");
    files.Add("/q/two.png");
    dialog.AppendFiles(files);
    dialog.OnOK();
    wxArrayString expected;
    expected.Add("/p/a.png|A|first");
    expected.Add("/p/b.png|B|second");
    expected.Add("/q/one.jpg|one.jpg|");
    expected.Add("/q/two.png|two.png|");
    // With descriptions on, an appended file gets its file name as title and an empty last field:
    // /q/one.jpg gives "/q/one.jpg|one.jpg|".
    EXPECT_EQ(dialog.m_Images, expected);
    // Read back, each field is whole.
    EXPECT_EQ(CGalleryImageList::Field("/p/c\\|d.png|C|two\\\\|parts", 0), "/p/c|d.png");
}

TEST_F(PhotoGalleryDialogsTest, SeveralFilesFromTheFileDialog)
{
    CPhotoGalleryImagesDlg dialog(nullptr, 10126, "Images");
    dialog.OnInitDialog();
    // Checks that the file dialog allows several files, then cancels; the empty list below shows
    // that Cancel adds no row.
    auto cancel = GalleryAnswer<wxFileDialog>([](wxFileDialog* d) {
        EXPECT_EQ(d->GetMessage(), "Select one or more files");
        EXPECT_TRUE(d->GetWindowStyle() & wxFD_MULTIPLE);
        return wxID_CANCEL;
    });
    wxTEST_DIALOG(dialog.AddSeveralFiles(), cancel);
    EXPECT_EQ(dialog.m_pList->GetItemCount(), 0);
}

TEST_F(PhotoGalleryDialogsTest, TheImageDialogBrowsesAndKeepsWhatWasTyped)
{
    ScratchFolder folder{"orvelle-gallery-browse"};
    EnsureImageHandlers();
    ASSERT_TRUE(WriteTestPicture(folder.W("chosen.png"), 4, 4, *wxRED));
    CPhotoGalleryAddImageDlg dialog(nullptr, 10011, "Add Image");
    // The description row starts hidden and appears after ShowDescription, which the end of this
    // test calls.
    EXPECT_FALSE(dialog.m_pDescription->IsShown());
    dialog.TransferDataToWindow();
    // Text typed before browsing is still in the boxes alone, so a cancelled file dialog must
    // leave those boxes as they are.
    Type(&dialog, CPhotoGalleryAddImageDlg::FileNameId, "typed.png");
    Type(&dialog, CPhotoGalleryAddImageDlg::TitleId, "My title");
    {
        auto cancel = GalleryAnswer<wxFileDialog>([](wxFileDialog* d) {
            EXPECT_EQ(d->GetMessage(), "Select image");
            return wxID_CANCEL;
        });
        wxTEST_DIALOG(ClickButton(&dialog, CPhotoGalleryAddImageDlg::BrowseId), cancel);
    }
    // Only now do the typed texts reach the members; the untouched description stays empty.
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_FileName, "typed.png");
    EXPECT_EQ(dialog.m_Title, "My title");
    EXPECT_EQ(dialog.m_Description, "");
    dialog.ShowDescription();
    EXPECT_TRUE(dialog.m_pDescription->IsShown());
}

TEST_F(PhotoGalleryDialogsTest, TheRowAndTheObjectsOpenTheListOnACopy)
{
    ImagePublishScope scope;
    OnPage<CWebPhotoAlbum> site(wxRect(0, 0, 300, 200));
    CWebPhotoAlbum& album = *site.object;
    // One entry to start with, so that a lost or changed list is noticed after Cancel.
    album.Images.Add("/p/a.png|A|desc");
    {
        // Cancel changes nothing.
        auto cancel = GalleryAnswer<CPhotoGalleryImagesDlg>([](CPhotoGalleryImagesDlg* d) {
            EXPECT_EQ(d->GetId(), 10126);
            EXPECT_EQ(d->GetTitle(), "Images");
            EXPECT_TRUE(d->m_ShowDescription);
            // Empties the dialog's own list before cancelling. The album still has its one image
            // afterwards, because the dialog works on a copy.
            d->m_pList->DeleteAllItems();
            return wxID_CANCEL;
        });
        wxTEST_DIALOG(album.OnEditProperties(), cancel);
    }
    EXPECT_EQ(album.Images.size(), 1u);
    {
        // Returns wxID_OK without calling OnOK itself, and the appended row must still reach the
        // album.
        auto ok = GalleryAnswer<CPhotoGalleryImagesDlg>([](CPhotoGalleryImagesDlg* d) {
            wxArrayString files;
            files.Add("/p/b.png");
            d->AppendFiles(files);
            return wxID_OK;
        });
        wxTEST_DIALOG(album.OnEditProperties(), ok);
    }
    ASSERT_EQ(album.Images.size(), 2u);
    EXPECT_EQ(album.Images[1], "/p/b.png|b.png|");
    // Accepting the list has to mark the document as changed, or the edit could be lost without a
    // question on closing.
    EXPECT_TRUE(site.doc.IsModified());

    OnPage<CWebPhotoGallery> gallery(wxRect(0, 0, 300, 200));
    {
        auto ok = GalleryAnswer<CPhotoGalleryImagesDlg>([](CPhotoGalleryImagesDlg* d) {
            // The gallery opens the same dialog without descriptions, which changes what an
            // appended file becomes.
            EXPECT_FALSE(d->m_ShowDescription);
            wxArrayString files;
            files.Add("/p/c.png");
            d->AppendFiles(files);
            return wxID_OK;
        });
        wxTEST_DIALOG(gallery.object->OnEditProperties(), ok);
    }
    ASSERT_EQ(gallery.object->Images.size(), 1u);
    // Two fields and no closing bar, where the album above stored "/p/b.png|b.png|" with an empty
    // third field.
    EXPECT_EQ(gallery.object->Images[0], "/p/c.png|c.png");
}
