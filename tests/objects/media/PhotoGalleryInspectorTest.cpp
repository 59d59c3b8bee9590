// The rows of the photo gallery and the photo album in the property
// inspector: their order and first values, the rows shown for the frame
// style, the target and the background mode, and edits reaching the object.

#include "objects/media/GalleryTestSupport.h"

#include "objects/media/PhotoGalleryImagesProperty.h"

#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gallery_test;

namespace
{
// The tests drive a real wxPropertyGrid inside a frame: an object fills the grid with its rows, a
// test changes a row, and the object takes the value back through ApplyValue. Populate has to run
// before a row is looked up, because the lookups and edits work on the page it filled. The checks
// then look at both ends, the fields of the object and the rows the grid still shows. Edits change
// the visibility of other rows, so the order of the steps within a test matters.
struct GalleryInspector
{
    GalleryInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    // The manager is a child window of the frame and goes with it, so it is not deleted here.
    // wxWidgets may put off the deletion of a top-level window until idle time.
    ~GalleryInspector() { frame->Destroy(); }

    void Populate(CZelvanObject& object)
    {
        // Clearing first lets one inspector be filled again, as TheAlbumRows does after changing
        // Columns; otherwise the new rows would meet old ones of the same names.
        manager->GetPage(0)->Clear();
        object.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPGProperty* Row(const char* name) { return manager->GetGrid()->GetPropertyByName(name); }
    // Returns the names of the direct children in grid order, so comparing the result checks the
    // order as well. A missing category gives an empty list, which then fails the comparison.
    std::vector<std::string> RowsOf(const char* category)
    {
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }
    bool Shown(const char* name)
    {
        wxPGProperty* row = Row(name);
        // A missing row is a failure in its own right; the false returned for it would otherwise
        // satisfy an EXPECT_FALSE on a misspelt name.
        EXPECT_NE(row, nullptr) << name;
        return row && row->IsVisible();
    }
    // Setting a row's value from code sends no change event, so the row is handed to the object
    // here as the second half of the edit. A failed ASSERT_NE leaves this helper alone; the test
    // that called it goes on.
    void Apply(CZelvanObject& object, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        row->SetValue(value);
        EXPECT_TRUE(object.ApplyValue(row));
    }
    // Lets the row parse the text, as typing does. ApplyValue must return true even when the text
    // changes nothing: "0x0" comes through here and the width stays 200.
    void ApplyText(CZelvanObject& object, const char* name, const wxString& text)
    {
        wxPGProperty* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        row->SetValueFromString(text);
        EXPECT_TRUE(object.ApplyValue(row));
    }

    // Declared before manager because members are initialised in this order and the manager needs
    // the frame as its parent.
    wxFrame* frame;
    wxPropertyGridManager* manager;
};

class PhotoGalleryInspectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        // A fatal failure in SetUp keeps Google Test from running the test body.
        ASSERT_TRUE(scope.HasApp());
    }
    GalleryScope scope;
};
} // namespace

TEST_F(PhotoGalleryInspectorTest, TheGalleryRows)
{
    OnPage<CWebPhotoGallery> site(wxRect(10, 10, 300, 200));
    CWebPhotoGallery& gallery = *site.object;
    GalleryInspector inspector;
    inspector.Populate(gallery);
    EXPECT_EQ(inspector.Row("Opacity"), nullptr);
    EXPECT_EQ(inspector.RowsOf("Options"),
              (std::vector<std::string>{"Images", "CellPadding", "CellSpacing", "Columns", "GenerateThumbnailImages",
                                        "HorizontalAlignment", "LightboxStyle", "MaintainAspectRatio", "Target",
                                        "TargetName", "ThumbnailSize", "VerticalAlignment"}));
    EXPECT_EQ(inspector.RowsOf("Text"), (std::vector<std::string>{"Font", "IncludeTitle", "TextAlignment", "TextColor"}));
    EXPECT_EQ(inspector.RowsOf("Frame"), (std::vector<std::string>{"BorderColor", "BorderStyle", "BorderWidth", "Style"}));
    EXPECT_EQ(inspector.Row("ThumbnailSize")->GetValueAsString(), "Variable");
    EXPECT_EQ(inspector.Row("Style")->GetValueAsString(), "Default");
    EXPECT_EQ(inspector.Row("LightboxStyle")->GetValueAsString(), "fancybox");
    // The row exists and holds its value while hidden; the target decides whether it is shown.
    EXPECT_FALSE(inspector.Shown("LightboxStyle"));
    EXPECT_TRUE(inspector.Shown("BorderWidth"));

    // The lightbox target shows the style row at once.
    inspector.Apply(gallery, "Target", 4L);
    EXPECT_EQ(gallery.Target, PhotoGalleryLightbox);
    EXPECT_TRUE(inspector.Shown("LightboxStyle"));
    // The value is an index into the row's choices, while the object keeps the text: 0 becomes
    // "colorbox".
    inspector.Apply(gallery, "LightboxStyle", 0L);
    EXPECT_EQ(gallery.LightboxStyle, "colorbox");
    // A frame style hides the border rows; "Default" is kept untranslated.
    inspector.Apply(gallery, "Style", 1L);
    EXPECT_EQ(gallery.FrameStyleName, "Wood");
    // Applying the row has to load the style as well as store its name.
    EXPECT_TRUE(gallery.FrameStyle.m_loaded);
    EXPECT_FALSE(inspector.Shown("BorderColor"));
    inspector.Apply(gallery, "Style", 0L);
    EXPECT_EQ(gallery.FrameStyleName, "Default");
    EXPECT_TRUE(inspector.Shown("BorderStyle"));

    // Sizes: typed, chosen, and refused below one pixel.
    inspector.ApplyText(gallery, "ThumbnailSize", "200X150");
    EXPECT_EQ(gallery.ThumbnailWidth, 200);
    EXPECT_EQ(gallery.ThumbnailHeight, 150);
    inspector.ApplyText(gallery, "ThumbnailSize", "0x0");
    EXPECT_EQ(gallery.ThumbnailWidth, 200);
    inspector.Apply(gallery, "Font.FontSize", 11L);  // the size 18
    EXPECT_EQ(gallery.FontSize, 18);
    inspector.Apply(gallery, "Font.Bold", true);
    EXPECT_TRUE(gallery.Bold);

    // The images row takes the list its dialog left.
    auto* images = dynamic_cast<wxPhotoGalleryImagesProperty*>(inspector.Row("Images"));
    ASSERT_NE(images, nullptr);
    EXPECT_FALSE(images->m_ShowDescription);
    // The picture goes straight into the property's list in place of the dialog. The value applied
    // next is an empty string, so the picture that reaches gallery.Images comes from m_Images.
    images->m_Images.Add("/p/a.png|A");
    inspector.Apply(gallery, "Images", wxString());
    EXPECT_EQ(gallery.Images.size(), 1u);
    EXPECT_TRUE(gallery.ImagesLoaded);
}

TEST_F(PhotoGalleryInspectorTest, TheAlbumRows)
{
    OnPage<CWebPhotoAlbum> site(wxRect(10, 10, 300, 200));
    CWebPhotoAlbum& album = *site.object;
    GalleryInspector inspector;
    inspector.Populate(album);
    EXPECT_EQ(inspector.Row("Opacity"), nullptr);
    EXPECT_EQ(inspector.RowsOf("Misc"),
              (std::vector<std::string>{"CellPadding", "CellSpacing", "Columns", "Images", "ImageFormat",
                                        "LargeImageHeight", "LargeImageWidth", "PrefixLargeImages",
                                        "PrefixThumbNails", "Rows", "ThumbnailHeight", "ThumbnailWidth"}));
    EXPECT_EQ(inspector.RowsOf("Navigation"),
              (std::vector<std::string>{"LabelNext", "LabelNextImage", "LabelPage", "LabelPrevious",
                                        "LabelPreviousImage", "LabelReturnToIndex", "LinkColor", "LinkHoverColor",
                                        "Type"}));
    EXPECT_EQ(inspector.Row("Columns")->GetValueAsString(), "3");
    EXPECT_EQ(inspector.Row("TitleFontSize")->GetValueAsString(), "14");
    EXPECT_EQ(inspector.Row("Type")->GetValueAsString(), "Display navigationbar above image");
    EXPECT_TRUE(inspector.Shown("BackgroundColor"));
    EXPECT_FALSE(inspector.Shown("Repeat"));

    // The album starts with the colour row shown, so beginning with mode 1 makes each step change
    // something, and ending with 0 checks the way back.
    const struct
    {
        long mode;
        bool colour, image;
    } modes[] = {{1, false, true}, {2, false, false}, {0, true, false}};
    for (const auto& m : modes)
    {
        inspector.Apply(album, "BackgroundMode", m.mode);
        EXPECT_EQ(inspector.Shown("BackgroundColor"), m.colour);
        for (const char* row : {"BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"})
            EXPECT_EQ(inspector.Shown(row), m.image) << row;
    }
    // An index, not a count: 9 gives 10 rows. The font size below works the same way, where index
    // 0 gives 6.
    inspector.Apply(album, "Rows", 9L);
    EXPECT_EQ(album.Rows, 10);
    inspector.Apply(album, "ImageFormat", 1L);
    EXPECT_EQ(album.ImageFormat, 1);
    inspector.Apply(album, "LabelNext", wxString("Onward"));
    EXPECT_EQ(album.LabelNext, "Onward");
    inspector.Apply(album, "ShowFrameBorder", false);
    EXPECT_FALSE(album.ShowFrameBorder);
    inspector.Apply(album, "DescriptionFontSize", 0L);
    EXPECT_EQ(album.DescriptionFontSize, 6);
    auto* images = dynamic_cast<wxPhotoGalleryImagesProperty*>(inspector.Row("Images"));
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(images->m_ShowDescription);

    // Counts outside the list select nothing and stay.
    album.Columns = 0;
    // Filled again so that the row is built from the 0. Filling must leave the field as it is
    // instead of correcting it.
    inspector.Populate(album);
    EXPECT_TRUE(inspector.Row("Columns")->IsValueUnspecified());
    EXPECT_EQ(album.Columns, 0);
}
