// The slide show's rows in the property inspector: their order and values,
// the lightbox style row shown only for the lightbox type, the border that
// grows around the images, a new lightbox style dropping the old style's
// settings, and the "Images" row's button; and the canvas's Restore
// Original Size command.

#include "objects/media/GalleryTestSupport.h"
#include "objects/forms/FormInspectorFixture.h"
#include "objects/FormDialogTestSupport.h"

#include "editor/CanvasEditSite.h"
#include "objectdialogs/media/SlideShowImagesDlg.h"
#include "objects/media/WebSlideShow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gallery_test;

namespace
{
// The inspector of the form tests, and the row's button pressed as the user
// does.
struct SlideShowInspector : FormInspectorFixture
{
    void Apply(CZelvanObject& object, const char* name, const wxVariant& value)
    {
        EXPECT_TRUE(Change(object, name, value)) << name;
    }
    // True when the grid reported the row as changed (the inspector then
    // applies it).
    bool PressButton(CZelvanObject& object, const char* name)
    {
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr);
        if (!row)
            return false;
        bool changed = false;
        const auto apply = [&](wxPropertyGridEvent& event) {
            changed = true;
            object.ApplyValue(event.GetProperty());
        };
        manager->Bind(wxEVT_PG_CHANGED, apply);
        Grid()->SelectProperty(row, true);
        wxWindow* button = Grid()->GetEditorControlSecondary();
        EXPECT_NE(button, nullptr);
        if (button)
        {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        }
        manager->Unbind(wxEVT_PG_CHANGED, apply);
        return changed;
    }
};

// The image list dialog as the tests answer it.
struct ImagesAnswer
{
    static bool confirm;
    static wxArrayString images;
    static wxArrayString links;
    static wxArrayString titles;
    static int calls;
    static bool Edit(CZelvanDoc*, CZelvanPageItem*, wxArrayString& i, wxArrayString& l, wxArrayString& t)
    {
        ++calls;
        if (!confirm)
        {
            i.Clear();
            return false;
        }
        i = images;
        l = links;
        t = titles;
        return true;
    }
};
bool ImagesAnswer::confirm = false;
wxArrayString ImagesAnswer::images;
wxArrayString ImagesAnswer::links;
wxArrayString ImagesAnswer::titles;
int ImagesAnswer::calls = 0;

// Puts the installed dialog back after the test.
struct EditImagesScope
{
    EditImagesScope() : saved(CWebSlideShow::EditImages) { CWebSlideShow::EditImages = &ImagesAnswer::Edit; }
    ~EditImagesScope() { CWebSlideShow::EditImages = saved; }
    decltype(CWebSlideShow::EditImages) saved;
};

class WebSlideShowInspectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        ASSERT_TRUE(scope.HasApp());
    }
    GalleryScope scope;
};
} // namespace

TEST_F(WebSlideShowInspectorTest, RowsTypeBorderAndStyle)
{
    SlideShowInspector inspector;
    CWebSlideShow& show = *inspector.Add(new CWebSlideShow(wxRect(10, 10, 300, 200)));
    show.Type = 3;
    show.LightboxStyle = "nothing";
    inspector.Populate(show);
    EXPECT_NE(inspector.Row("(ID)"), nullptr);
    EXPECT_EQ(inspector.RowsOf("Border"), (std::vector<std::string>{"BorderColor", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.RowsOf("Options"), (std::vector<std::string>{"Images", "Type", "LightboxStyle", "Delay",
                                                                     "Effect", "EffectLength"}));
    EXPECT_NE(inspector.Row("Shadow"), nullptr);
    EXPECT_EQ(inspector.Row("Images")->GetValueAsString(), "(Collection)");
    EXPECT_EQ(inspector.Row("Type")->GetChoices().GetCount(), 3u);
    EXPECT_EQ(inspector.Row("Type")->GetValueAsString(), "") << "a conveyer belt has no label";
    EXPECT_EQ(inspector.Row("Effect")->GetChoices().GetCount(), 20u);
    EXPECT_EQ(inspector.Row("Effect")->GetChoices().GetLabel(18), "Zoom In/Out");
    EXPECT_EQ(inspector.Row("Delay")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(inspector.manager->GetPage(0)->GetPropertyHelpString("EffectLength"),
              "Specify the length of the effect in seconds.");
    // The shipped styles by their names; an unknown name shows the first.
    const wxPGChoices& styles = inspector.Row("LightboxStyle")->GetChoices();
    ASSERT_EQ(styles.GetCount(), 2u);
    EXPECT_EQ(styles.GetLabel(0), "colorbox");
    EXPECT_EQ(inspector.Row("LightboxStyle")->GetValueAsString(), "colorbox");
    EXPECT_EQ(show.LightboxStyle, "nothing");
    EXPECT_FALSE(inspector.Row("LightboxStyle")->IsVisible());

    inspector.Apply(show, "Type", 2L);
    EXPECT_EQ(show.Type, 2);
    EXPECT_TRUE(inspector.Row("LightboxStyle")->IsVisible());
    inspector.Apply(show, "Type", 0L);
    EXPECT_FALSE(inspector.Row("LightboxStyle")->IsVisible());

    // A new style drops the settings of the old one; the same style keeps them.
    show.LightboxSettings = "from the old style";
    inspector.Apply(show, "LightboxStyle", 1L);
    EXPECT_EQ(show.LightboxStyle, "fancybox");
    EXPECT_EQ(show.LightboxSettings, "");
    show.LightboxSettings = "kept";
    inspector.Apply(show, "LightboxStyle", 1L);
    EXPECT_EQ(show.LightboxSettings, "kept");

    inspector.Apply(show, "Delay", 7L);
    inspector.Apply(show, "Effect", 19L);
    inspector.Apply(show, "EffectLength", 4L);
    inspector.Apply(show, "BorderStyle", 5L);
    inspector.Apply(show, "BorderColor", WXVARIANT(wxColour(9, 8, 7)));
    EXPECT_EQ(show.Delay, 7);
    EXPECT_EQ(show.Effect, 19);
    EXPECT_EQ(show.EffectLength, 4);
    EXPECT_EQ(show.BorderStyle, 5);
    EXPECT_EQ(show.BorderColor, wxColour(9, 8, 7));

    // The border grows around the images, which keep their size.
    inspector.Apply(show, "BorderWidth", 5L);
    EXPECT_EQ(show.Rect, wxRect(10, 10, 310, 210));
    EXPECT_EQ(show.BorderWidth, 5);
    inspector.Apply(show, "BorderWidth", 0L);
    EXPECT_EQ(show.Rect, wxRect(10, 10, 300, 200));
    inspector.Apply(show, "Offset X", 4L);
    EXPECT_EQ(show.BoxShadowOffsetX, 4);
}

// Without lightbox styles the style row has no choices.
TEST_F(WebSlideShowInspectorTest, NoStylesNoChoices)
{
    std::filesystem::remove_all(scope.Resources().Path() / "lightbox");
    SlideShowInspector inspector;
    inspector.Populate(*inspector.Add(new CWebSlideShow(wxRect(10, 10, 300, 200))));
    EXPECT_EQ(inspector.Row("LightboxStyle")->GetChoices().GetCount(), 0u);
}

// The row's button and the object's edit command open the list on copies:
// Cancel changes nothing; OK takes the lists (made parallel) and the first
// picture, as one undo step from the edit command.
TEST_F(WebSlideShowInspectorTest, ImagesRowAndEditCommand)
{
    ScratchFolder pictures{"orvelle-slideshow-rows"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("first.png"), 64, 32, *wxRED));
    SlideShowInspector inspector;
    CWebSlideShow& show = *inspector.Add(new CWebSlideShow(wxRect(10, 10, 300, 200)));
    show.Images.Add("https://h.example/a.png");
    show.Links.Add("x|_top");
    show.Titles.Add("t");
    EditImagesScope installed;
    inspector.Populate(show);

    ImagesAnswer::confirm = false;
    EXPECT_FALSE(inspector.PressButton(show, "Images"));
    EXPECT_EQ(show.Images.GetCount(), 1u);
    EXPECT_EQ(show.Rect, wxRect(10, 10, 300, 200));

    ImagesAnswer::confirm = true;
    ImagesAnswer::images.Clear();
    ImagesAnswer::images.Add(pictures.W("first.png"));
    ImagesAnswer::images.Add("https://h.example/b.png");
    ImagesAnswer::links.Clear();
    ImagesAnswer::links.Add("y|_blank");
    ImagesAnswer::titles.Clear();
    show.AssetsModified = false;
    EXPECT_TRUE(inspector.PressButton(show, "Images"));
    EXPECT_EQ(show.Images.GetCount(), 2u);
    EXPECT_EQ(show.Links.GetCount(), 2u);
    EXPECT_EQ(show.Links[1], "|");
    EXPECT_EQ(show.Titles.GetCount(), 2u);
    EXPECT_EQ(show.FirstImage.GetWidth(), 64);
    EXPECT_EQ(show.Rect, wxRect(10, 10, 300, 200));
    EXPECT_TRUE(show.AssetsModified);

    // The edit command: one undo step; an empty list drops the picture.
    CZelvanPage& page = inspector.item->Page;
    page.CheckPoint();
    inspector.doc.Modify(false);
    const size_t steps = page.UndoList.size();
    ImagesAnswer::confirm = false;
    show.OnEditProperties();
    EXPECT_EQ(show.Images.GetCount(), 2u);
    EXPECT_FALSE(inspector.doc.IsModified());
    ImagesAnswer::confirm = true;
    ImagesAnswer::images.Clear();
    ImagesAnswer::links.Clear();
    show.OnEditProperties();
    EXPECT_EQ(show.Images.GetCount(), 0u);
    EXPECT_EQ(show.Links.GetCount(), 0u);
    EXPECT_FALSE(show.FirstImage.IsOk());
    EXPECT_TRUE(inspector.doc.IsModified());
    EXPECT_EQ(page.UndoList.size(), steps + 1);
}

// OK in the image list keeps the size the user gave the show whatever the
// order of its pictures; only a show without pictures takes the size of
// its first one: the row's button and the edit command alike.
TEST_F(WebSlideShowInspectorTest, ImagesKeepTheUsersSizeUnlessTheShowHadNoPictures)
{
    ScratchFolder pictures{"orvelle-slideshow-size"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("first.png"), 64, 32, *wxRED));
    ASSERT_TRUE(WriteTestPicture(pictures.W("second.png"), 40, 50, *wxBLUE));
    const wxString first = pictures.W("first.png");
    const wxString second = pictures.W("second.png");
    const struct
    {
        const char* what;
        std::vector<wxString> before, after;
        wxRect rect;
    } cases[] = {
        {"nothing changed", {first, second}, {first, second}, {10, 10, 300, 200}},
        {"a picture added after the first", {first}, {first, second}, {10, 10, 300, 200}},
        {"a picture after the first taken away", {first, second}, {first}, {10, 10, 300, 200}},
        {"the first picture taken away", {first, second}, {second}, {10, 10, 300, 200}},
        {"the first picture replaced", {first}, {second}, {10, 10, 300, 200}},
        {"another picture moved to the top", {first, second}, {second, first}, {10, 10, 300, 200}},
        {"a picture put before the first", {first}, {second, first}, {10, 10, 300, 200}},
        {"the first pictures of an empty show", {}, {first, second}, {10, 10, 64, 32}},
        {"every picture taken away", {first, second}, {}, {10, 10, 300, 200}},
    };
    EditImagesScope installed;
    for (const bool command : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (command ? " (edit command)" : " (row)"));
            SlideShowInspector inspector;
            CWebSlideShow& show = *inspector.Add(new CWebSlideShow(wxRect(10, 10, 300, 200)));
            for (const wxString& file : c.before)
            {
                show.Images.Add(file);
                show.Links.Add("|");
                show.Titles.Add("");
            }
            show.ReloadFirstImage();
            inspector.Populate(show);
            ImagesAnswer::confirm = true;
            ImagesAnswer::images.Clear();
            for (const wxString& file : c.after)
                ImagesAnswer::images.Add(file);
            ImagesAnswer::links.Clear();
            ImagesAnswer::titles.Clear();
            if (command)
                show.OnEditProperties();
            else
                EXPECT_TRUE(inspector.PressButton(show, "Images"));
            EXPECT_EQ(show.Images.GetCount(), c.after.size());
            EXPECT_EQ(show.Rect, c.rect);
            EXPECT_EQ(show.FirstImage.IsOk(), !c.after.empty());
            if (!c.after.empty() && show.FirstImage.IsOk())
                EXPECT_EQ(show.FirstImage.GetWidth(), c.after[0] == first ? 64 : 40);
        }
}

// Restore Original Size is enabled for one selected slide show and gives
// it its first picture's size as one undo step.
TEST_F(WebSlideShowInspectorTest, RestoreOriginalSizeCommand)
{
    ScratchFolder pictures{"orvelle-slideshow-restore"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("first.png"), 48, 24, *wxRED));
    CanvasEditSite s;
    auto* show = s.site.Add(new CWebSlideShow(wxRect(300, 200, 10, 10)));
    show->View = s.site.view;
    show->Initialize(pictures.W("first.png"));
    ASSERT_EQ(show->Rect, wxRect(300, 200, 48, 24));
    show->Rect = wxRect(300, 200, 150, 90);
    s.Baseline();
    const size_t snapshots = s.site.Page().UndoList.size();
    s.Select({show});
    wxUpdateUIEvent restore(12215);
    s.site.canvas->OnUpdateRestoreOriginalSize(restore);
    EXPECT_TRUE(restore.GetEnabled());
    EXPECT_TRUE(s.Command(12215));
    EXPECT_EQ(show->Rect, wxRect(300, 200, 48, 24));
    EXPECT_EQ(s.site.Page().UndoList.size(), snapshots + 1);
}

// The installed dialog: the edit command opens the image list dialog on
// copies of the three lists; Cancel changes nothing, OK takes them back.
TEST_F(WebSlideShowInspectorTest, EditCommandOpensTheImageListDialog)
{
    SlideShowInspector inspector;
    CWebSlideShow& show = *inspector.Add(new CWebSlideShow(wxRect(10, 10, 300, 200)));
    show.Images.Add("https://h.example/a.png");
    show.Links.Add("http://x.example/|_blank");
    show.Titles.Add("A");
    {
        AnswerDialog<CSlideShowImagesDlg> cancel(wxID_CANCEL, [](CSlideShowImagesDlg* d) {
            EXPECT_EQ(d->GetId(), 10126);
            EXPECT_EQ(d->GetTitle(), "Images");
            EXPECT_EQ(d->m_Files.GetCount(), 1u);
            EXPECT_EQ(d->m_Links[0], "http://x.example/|_blank");
            EXPECT_EQ(d->m_Titles[0], "A");
            wxArrayString files;
            files.Add("/p/b.png");
            d->AppendFiles(files);
        });
        wxTEST_DIALOG(show.OnEditProperties(), cancel);
    }
    EXPECT_EQ(show.Images.GetCount(), 1u);
    {
        AnswerDialog<CSlideShowImagesDlg> ok(wxID_OK, [](CSlideShowImagesDlg* d) {
            wxArrayString files;
            files.Add("/p/b.png");
            d->AppendFiles(files);
        });
        wxTEST_DIALOG(show.OnEditProperties(), ok);
    }
    ASSERT_EQ(show.Images.GetCount(), 2u);
    EXPECT_EQ(show.Images[1], "/p/b.png");
    EXPECT_EQ(show.Links[0], "http://x.example/|_blank");
    EXPECT_EQ(show.Links[1], "|");
    EXPECT_EQ(show.Titles[0], "A");
    EXPECT_EQ(show.Titles[1], "");
    EXPECT_TRUE(inspector.doc.IsModified());
}
