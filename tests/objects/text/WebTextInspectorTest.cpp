// The text object's rows in the property inspector: their order, the rows
// shown for each fill mode and for publishing as a picture, and what
// applying each row changes.

#include "objects/text/WebTextTestSupport.h"

#include "app/ZelvanApp.h"
#include "foundation/GradientColor.h"

#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace text_test;

namespace
{
struct TextInspector
{
    TextInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 600)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    ~TextInspector() { frame->Destroy(); }

    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    bool Shown(const char* name)
    {
        wxPGProperty* row = Row(name);
        return row && !row->HasFlag(wxPG_PROP_HIDDEN);
    }
    // The value as the user would set it, then the object's apply.
    bool Change(CWebText& text, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        row->SetValue(value);
        return text.ApplyValue(row);
    }
    // The rows of a category, shown ones only, in order.
    std::vector<std::string> ShownRowsOf(const char* category)
    {
        std::vector<std::string> rows;
        wxPGProperty* parent = Row(category);
        if (!parent)
            return rows;
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
        {
            wxPGProperty* row = parent->Item(i);
            if (!row->HasFlag(wxPG_PROP_HIDDEN))
                rows.push_back(row->GetName().ToStdString());
        }
        return rows;
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// Gradient presets for one test, put back afterwards.
struct GradientLibraryScope
{
    explicit GradientLibraryScope(std::vector<wxString> names)
    {
        app = GetZelvanApp();
        if (!app)
            return;
        saved = app->m_arrGradients;
        app->m_arrGradients.Clear();
        for (const wxString& name : names)
        {
            CGradientColor gradient;
            gradient.m_name = name;
            gradient.AddColor(*wxRED, 0);
            gradient.AddColor(*wxBLUE, 1);
            app->m_arrGradients.Add(gradient);
        }
    }
    ~GradientLibraryScope()
    {
        if (app)
            app->m_arrGradients = saved;
    }
    CZelvanApp* app = nullptr;
    CArrayGradientColor saved;
};

using Rows = std::vector<std::string>;

wxVariant ColourValue(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}
} // namespace

// A new text: transparent fill and no picture publishing show only the
// rows that matter; every fill mode shows its own rows, and hidden rows keep
// their values.
TEST(WebTextInspector, RowsFollowFillModeAndPictureSwitch)
{
    REQUIRE_DISPLAY();
    GradientLibraryScope library({"Aqua", "Sunset"});
    ASSERT_NE(library.app, nullptr);
    TextOnPage site;
    TextInspector inspector;
    site.text->PopulatePropertyGrid(inspector.manager->GetPage(0));

    EXPECT_EQ(inspector.ShownRowsOf("Background"), Rows({"BackgroundMode"}));
    EXPECT_EQ(inspector.ShownRowsOf("Border"), Rows({"BorderColor", "BorderRadius", "BorderStyle", "BorderWidth"}));
    EXPECT_EQ(inspector.ShownRowsOf("Misc"), Rows({"Compatibility", "Defragment", "Overflow"}));
    EXPECT_EQ(inspector.ShownRowsOf("Image"), Rows({"PublishAsImage"}));
    EXPECT_TRUE(inspector.Shown("General"));
    EXPECT_EQ(inspector.Grid()->GetPropertyByName("BorderWidth")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);
    EXPECT_EQ(inspector.Grid()->GetPropertyHelpString(inspector.Row("Overflow")),
              "Specifies the overflow behavior of the text.");

    const struct
    {
        int mode;
        Rows shown;
    } modes[] = {
        {3, {"BackgroundMode", "BackgroundColor", "GradientColor", "GradientStyle"}},
        {4, {"BackgroundMode", "GradientName", "GradientStyle"}},
        {1, {"BackgroundMode", "BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
        {0, {"BackgroundMode", "BackgroundColor"}},
        {2, {"BackgroundMode"}},
    };
    site.text->GradientColor = wxColour(1, 2, 3);
    for (const auto& m : modes)
    {
        SCOPED_TRACE(m.mode);
        EXPECT_FALSE(inspector.Change(*site.text, "BackgroundMode", static_cast<long>(m.mode)));
        EXPECT_EQ(site.text->BackgroundMode, m.mode);
        Rows shown = inspector.ShownRowsOf("Background");
        std::sort(shown.begin(), shown.end());
        Rows expected = m.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
    EXPECT_EQ(site.text->GradientColor, wxColour(1, 2, 3));

    site.text->m_imageType = 1;
    EXPECT_FALSE(inspector.Change(*site.text, "PublishAsImage", true));
    EXPECT_TRUE(site.text->m_publishAsImage);
    EXPECT_EQ(inspector.ShownRowsOf("Image"), Rows({"PublishAsImage", "ImageType", "IncludeTextInAlt"}));
    EXPECT_FALSE(inspector.Change(*site.text, "PublishAsImage", false));
    EXPECT_EQ(inspector.ShownRowsOf("Image"), Rows({"PublishAsImage"}));
    EXPECT_EQ(site.text->m_imageType, 1);
}

// Each own row writes its field and answers false; the base's rows answer
// true and leave the text's fields alone.
TEST(WebTextInspector, ApplyWritesEachRowsField)
{
    REQUIRE_DISPLAY();
    GradientLibraryScope library({"Aqua", "Sunset", "sunset"});
    ASSERT_NE(library.app, nullptr);
    TextOnPage site;
    site.text->GradientName = "SUNSET";
    TextInspector inspector;
    site.text->PopulatePropertyGrid(inspector.manager->GetPage(0));
    // The last gradient whose name matches in any case.
    EXPECT_EQ(inspector.Row("GradientName")->GetValue().GetLong(), 2);

    CWebText& t = *site.text;
    site.text->BoxShadowBitmap.reset(new wxBitmap(4, 4));
    const struct
    {
        const char* row;
        wxVariant value;
        std::function<bool()> holds;
    } cases[] = {
        {"BackgroundColor", ColourValue(wxColour(10, 20, 30)), [&] { return t.BackgroundColor == wxColour(10, 20, 30); }},
        {"BackgroundImage", wxVariant("/p/back.png"), [&] { return t.BackgroundImage == "/p/back.png"; }},
        {"GradientColor", ColourValue(wxColour(1, 1, 1)), [&] { return t.GradientColor == wxColour(1, 1, 1); }},
        {"GradientStyle", wxVariant(16L), [&] { return t.GradientStyle == 16; }},
        {"GradientName", wxVariant(1L), [&] { return t.GradientName == "Sunset"; }},
        {"HorizontalAlignment", wxVariant(2L), [&] { return t.HorizontalAlignment == 2; }},
        {"Repeat", wxVariant(3L), [&] { return t.Repeat == 3; }},
        {"VerticalAlignment", wxVariant(1L), [&] { return t.VerticalAlignment == 1; }},
        {"Overflow", wxVariant(0L), [&] { return t.m_overflow == 0; }},
        {"BorderColor", ColourValue(wxColour(5, 6, 7)), [&] { return t.BorderColor == wxColour(5, 6, 7); }},
        {"BorderStyle", wxVariant(8L), [&] { return t.BorderStyle == 8; }},
        // Width and colour keep the shadow picture; the radius drops it.
        {"BorderWidth", wxVariant(7L), [&] { return t.BorderWidth == 7 && t.BoxShadowBitmap; }},
        {"BorderRadius", wxVariant(9L), [&] { return t.BorderRadius == 9 && !t.BoxShadowBitmap; }},
        {"ImageType", wxVariant(1L), [&] { return t.m_imageType == 1; }},
        {"IncludeTextInAlt", wxVariant(true), [&] { return t.m_includeTextInAlt; }},
        {"Compatibility", wxVariant(1L), [&] { return t.m_compatibility == 1; }},
        {"Defragment", wxVariant(true), [&] { return t.m_defragment; }},
    };
    t.m_backgroundImage = wxImage(2, 2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        EXPECT_FALSE(inspector.Change(t, c.row, c.value));
        EXPECT_TRUE(c.holds());
    }
    // A new background file drops the decoded picture.
    EXPECT_FALSE(t.m_backgroundImage.IsOk());

    // A base row is the base's.
    const int overflow = t.m_overflow;
    EXPECT_TRUE(inspector.Change(t, "Opacity", 40L));
    EXPECT_EQ(t.Opacity, 40);
    EXPECT_EQ(t.m_overflow, overflow);
    // A category or an unknown row changes nothing.
    EXPECT_FALSE(t.ApplyValue(inspector.Row("Misc")));
}

// No gradients: the choice row has no entries and nothing breaks.
TEST(WebTextInspector, EmptyGradientLibrary)
{
    REQUIRE_DISPLAY();
    GradientLibraryScope library({});
    ASSERT_NE(library.app, nullptr);
    TextOnPage site;
    site.text->BackgroundMode = 4;
    TextInspector inspector;
    site.text->PopulatePropertyGrid(inspector.manager->GetPage(0));
    wxPGProperty* row = inspector.Row("GradientName");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetChoices().GetCount(), 0u);
    EXPECT_TRUE(inspector.Shown("GradientName"));
    EXPECT_EQ(site.text->GradientName, "Aqua");
}
