// The navigation bar object: its record and template contents, copies,
// sizes, canvas picture and rendered button files.

#include "NavigationBarTestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "editor/EditorTestSite.h"
#include "foundation/wxSerialize.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/propgrid/props.h>

#include <fstream>
#include <filesystem>
#include <memory>
#include <set>

namespace
{
std::vector<char> NavBarBytes(wxMemoryOutputStream& out)
{
    std::vector<char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The bar's record written into bytes.
std::vector<char> NavBarRecord(CWebNavigationBar& bar)
{
    wxMemoryOutputStream out;
    {
        wxSerialize archive(out);
        EXPECT_TRUE(bar.Serialize(archive));
    }
    return NavBarBytes(out);
}

bool NavBarReadRecord(const std::vector<char>& bytes, CWebNavigationBar& read, size_t cut = 0)
{
    wxMemoryInputStream in(bytes.data(), bytes.size() - cut);
    wxSerialize archive(in);
    return read.Serialize(archive);
}

// The base record and the values 1 to 22, written one by one in the
// record's order.
void WriteValuesBeforeItems(wxSerialize& archive, CWebNavigationBar& bar)
{
    ASSERT_TRUE(bar.CZelvanObject::Serialize(archive));
    SerializeColor(archive, bar.TextColor);
    archive << bar.FontName << bar.FontSize << bar.Bold << bar.Italic << bar.Underline << bar.Layout << bar.Space
            << bar.ImageName << bar.CaptionOffsetX << bar.CaptionOffsetY;
    SerializeColor(archive, bar.HoverTextColor);
    archive << bar.HoverImageName << bar.ReservedNumber << bar.ReservedFlag << bar.ResizeButtons;
    SerializeColor(archive, bar.SecondColor);
    SerializeColor(archive, bar.SecondHoverColor);
    archive << bar.Animation << bar.AnimationDuration << bar.HoverCurrentPage << bar.ReservedText;
}
} // namespace

TEST(WebNavigationBar, NewBarHasFourButtonsAndItsKind)
{
    CWebNavigationBar bar(wxRect(0, 0, 10, 10));
    ASSERT_EQ(bar.Items.GetCount(), 4u);
    EXPECT_EQ(bar.Items[0], "Button 1||||");
    EXPECT_EQ(bar.Items[3], "Button 4||||");
    EXPECT_EQ(bar.ImageName, "button01.gif");
    EXPECT_EQ(bar.TextColor, wxColour(88, 88, 91));
    EXPECT_EQ(bar.HorizontalAlign, 1);
    EXPECT_EQ(bar.GetHorizontalAlign(), 0);
    EXPECT_TRUE(bar.AssetsModified) << "a new bar has no button files yet";
    EXPECT_FALSE(bar.HasHoverLook());
    EXPECT_TRUE(bar.IncludePngFix());
    EXPECT_FALSE(bar.UseDIV());

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16028);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebNavigationBar");
    EXPECT_EQ(kind->TypeName, "NavigationBar");
    EXPECT_EQ(kind->ImageIndex, 24);
}

TEST(WebNavigationBar, RecordHoldsTheTwentyFourValuesInOrder)
{
    CWebNavigationBar bar(wxRect(5, 6, 300, 40));
    bar.TextColor = wxColour(1, 2, 3);
    bar.FontName = "Face \xC3\xA9";
    bar.FontSize = 14;
    bar.Bold = true;
    bar.Italic = false;
    bar.Underline = true;
    bar.Layout = 1;
    bar.Space = 7;
    bar.ImageName = "/pictures/normal.png";
    bar.CaptionOffsetX = -3;
    bar.CaptionOffsetY = 2;
    bar.HoverTextColor = wxColour(4, 5, 6);
    bar.HoverImageName = "button02.gif";
    bar.ReservedNumber = 9;
    bar.ReservedFlag = true;
    bar.ResizeButtons = true;
    bar.SecondColor = wxColour(7, 8, 9);
    bar.SecondHoverColor = wxColour();
    bar.Animation = 5;
    bar.AnimationDuration = 250;
    bar.HoverCurrentPage = true;
    bar.ReservedText = "kept";
    bar.Items.Clear();
    bar.Items.Add("A \\| pipe|smartlink://next|_blank|img0001.png|Title");
    bar.Items.Add("");
    bar.UseCustomImages = true;

    // The base record, then the values exactly in the record's order.
    wxMemoryOutputStream expected;
    {
        wxSerialize archive(expected);
        WriteValuesBeforeItems(archive, bar);
        SerializeStringArray(archive, bar.Items);
        archive << bar.UseCustomImages;
    }
    const std::vector<char> bytes = NavBarRecord(bar);
    EXPECT_EQ(bytes, NavBarBytes(expected));

    CWebNavigationBar read;
    ASSERT_TRUE(NavBarReadRecord(bytes, read));
    EXPECT_EQ(NavBarRecord(read), bytes) << "every value came back";
    EXPECT_EQ(read.Items[0], bar.Items[0]);
    EXPECT_EQ(CWebNavigationBar::Item::Read(read.Items[0]).Text, "A | pipe");
    EXPECT_EQ(read.SecondHoverColor, wxColour());

    // Every cut of the record fails and never crashes.
    for (size_t cut : {1u, 2u, 9u, 40u, 120u})
    {
        CWebNavigationBar truncated;
        EXPECT_FALSE(NavBarReadRecord(bytes, truncated, cut)) << cut;
    }
    // An item count far beyond the bytes that follow allocates nothing and fails.
    wxMemoryOutputStream crafted;
    {
        wxSerialize archive(crafted);
        WriteValuesBeforeItems(archive, bar);
        archive << 0x7FFFFFFF;
    }
    CWebNavigationBar hostile;
    EXPECT_FALSE(NavBarReadRecord(NavBarBytes(crafted), hostile));
    EXPECT_LE(hostile.Items.GetCount(), 1u);
}

TEST(WebNavigationBar, ItemWritersEscapeThePipe)
{
    NavigationBarOnPage site;
    CWebNavigationBar& bar = *site.bar;
    bar.Items.Clear();
    bar.Items.Add("Text|http://a/?x=1||img0004.png|T");
    wxString link = "http://example.com/?a|b";
    bar.SetURL(0, link);
    EXPECT_EQ(bar.Items[0], "Text|http://example.com/?a\\|b||img0004.png|T");
    EXPECT_EQ(bar.GetURL(0), link);
    bar.SetURL(5, link); // out of range: nothing
    EXPECT_EQ(bar.GetURL(5), "");
    // In a site a copy's buttons get new names at once (generating a page
    // then changes nothing); outside one the names are emptied.
    bar.ResetUniqueName();
    const CWebNavigationBar::Item renamed = CWebNavigationBar::Item::Read(bar.Items[0]);
    EXPECT_EQ(renamed.URL, link);
    EXPECT_EQ(renamed.Title, "T");
    EXPECT_TRUE(renamed.Image.StartsWith("img") && renamed.Image.EndsWith(".png")) << renamed.Image;
    EXPECT_NE(renamed.Image, "img0004.png");
    const wxString before = bar.Items[0];
    EXPECT_EQ(bar.GetHTMLCode(true).Contains(renamed.Image), true);
    EXPECT_EQ(bar.Items[0], before) << "generating keeps the record";
    CWebNavigationBar loose;
    loose.Items[0] = "A|||img0001.png|";
    loose.ResetUniqueName();
    EXPECT_EQ(loose.Items[0], "A||||");

    CWebNavigationBar::Item item;
    item.Text = "a|b";
    item.Title = "ends in \\";
    EXPECT_EQ(item.Write(), "a\\|b||||ends in ");
}

// A site template carries both pictures; loading turns custom pictures on
// and points both names at the unpacked files.
TEST(WebNavigationBar, TemplateCarriesCustomAndStockPictures)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    ScratchFolder home{"orvelle-navbar-home"};
    EnvOverride homeScope("HOME", home.Path().c_str());
    ScratchFolder pictures{"orvelle-navbar-pictures"};
    const wxString normal = pictures.W() + "/normal.png";
    const wxString empty = pictures.W() + "/empty.png";
    ASSERT_TRUE(WriteSolidPicture(normal, 30, 12, *wxGREEN));
    std::ofstream(empty.ToStdString()).close();

    const struct
    {
        const char* what;
        bool custom;
        wxString normal, hover;
        wxSize normalSize;      // of the unpacked normal picture; 0 x 0: the name stays
        wxString hoverAfter;    // the hover name after loading; empty: an unpacked file
    } cases[] = {
        {"custom pictures, the hover one empty", true, normal, empty, wxSize(30, 12), empty},
        {"stock pictures", false, "button01.gif", "button04.png", wxSize(100, 26), ""},
        {"a stock name that is no shipped picture", false, "../navbar/button01.gif", "missing.gif",
         wxSize(100, 26), "missing.gif"},
    };
    wxString firstUnpacked;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CZelvanDoc doc;
        wxMemoryOutputStream bytes;
        {
            wxSerialize archive(bytes, 1);
            archive.Document = &doc;
            CWebNavigationBar source;
            source.UseCustomImages = c.custom;
            source.ImageName = c.normal;
            source.HoverImageName = c.hover;
            source.SerializeFileContents(archive);
            archive << 4711;
            ASSERT_TRUE(archive.IsOk());
        }
        const std::vector<char> data = NavBarBytes(bytes);
        wxMemoryInputStream in(data.data(), data.size());
        wxSerialize archive(in, 0);
        archive.Document = &doc;
        CWebNavigationBar read;
        read.ImageName = c.normal;
        read.HoverImageName = c.hover;
        read.AssetsModified = false;
        read.SerializeFileContents(archive);
        int tail = 0;
        archive >> tail;
        ASSERT_TRUE(archive.IsOk());
        EXPECT_EQ(tail, 4711) << "the rest of the archive stays readable";
        EXPECT_TRUE(read.UseCustomImages);
        EXPECT_TRUE(read.AssetsModified);
        EXPECT_TRUE(read.ImageName.Contains("templatedata")) << read.ImageName;
        EXPECT_TRUE(wxFileName(read.ImageName).IsAbsolute());
        EXPECT_EQ(wxImage(read.ImageName).GetSize(), c.normalSize);
        EXPECT_EQ(read.NormalImage.GetSize(), c.normalSize);
        if (c.hoverAfter.empty())
            EXPECT_TRUE(read.HoverImageName.Contains("templatedata")) << read.HoverImageName;
        else
            EXPECT_EQ(read.HoverImageName, c.hoverAfter);
        if (firstUnpacked.empty())
            firstUnpacked = read.ImageName;
    }

    // A file already in the templates folder is never written over: a
    // second template of the same name unpacks beside it.
    {
        std::ofstream(firstUnpacked.ToStdString(), std::ios::trunc) << "old";
        CZelvanDoc doc;
        wxMemoryOutputStream bytes;
        {
            wxSerialize archive(bytes, 1);
            archive.Document = &doc;
            CWebNavigationBar source;
            source.UseCustomImages = true;
            source.ImageName = normal;
            source.SerializeFileContents(archive);
        }
        const std::vector<char> data = NavBarBytes(bytes);
        wxMemoryInputStream in(data.data(), data.size());
        wxSerialize archive(in, 0);
        archive.Document = &doc;
        CWebNavigationBar read;
        read.SerializeFileContents(archive);
        EXPECT_NE(read.ImageName, firstUnpacked);
        EXPECT_EQ(ReadFile(firstUnpacked.ToStdString()), "old");
    }
}

TEST(WebNavigationBar, CloneKeepsTheLookAndClearsTheButtonFiles)
{
    NavigationBarOnPage site;
    CWebNavigationBar& bar = *site.bar;
    bar.Items.Clear();
    bar.Items.Add("Home|smartlink://page00001|_top|img0001.png|Start");
    bar.Animation = 3;
    bar.HoverTextColor = *wxRED;
    bar.PaddingLeft = 13;
    bar.UseCustomImages = true;
    bar.AssetsModified = false;
    std::unique_ptr<CZelvanObject> copy(bar.Clone(nullptr, nullptr));
    auto* clone = dynamic_cast<CWebNavigationBar*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Items[0], "Home|smartlink://page00001|_top||Start");
    EXPECT_EQ(bar.Items[0], "Home|smartlink://page00001|_top|img0001.png|Start");
    EXPECT_EQ(clone->Animation, 3);
    EXPECT_EQ(clone->HoverTextColor, *wxRED);
    EXPECT_EQ(clone->PaddingLeft, 13);
    EXPECT_TRUE(clone->UseCustomImages);
    EXPECT_EQ(clone->Name, "NavigationBar1");
    EXPECT_EQ(clone->ObjectID, bar.ObjectID);
    EXPECT_TRUE(clone->AssetsModified);

    wxArrayString names;
    bar.GetGeneratedImageNames(names);
    EXPECT_EQ(names, wxArrayString(1, wxString("img0001.png")));
    bar.Items[0] = "Pop|javascript:popupwnd('smartlink://page00003','no','no','no','no','no','no','','','','')";
    EXPECT_TRUE(bar.IncludePopupScript());
    clone->Items[0] = "x|http://example.com/";
    EXPECT_FALSE(clone->IncludePopupScript());
}

TEST(WebNavigationBar, SizesFollowThePictureTheItemsAndTheGaps)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    EditorTestSite site;
    // The shipped button01.gif is 100 x 26.
    const struct
    {
        const char* what;
        int layout;
        int items;
        bool resize;
        wxSize asked;
        wxSize moved;       // after MoveTo
        wxSize fitted;      // after ResizeRectTracker
        wxSize button;
    } cases[] = {
        {"horizontal, four buttons", 0, 4, false, wxSize(10, 10), wxSize(412, 26), wxSize(412, 26), wxSize(100, 26)},
        {"larger stays", 0, 2, false, wxSize(500, 40), wxSize(500, 40), wxSize(204, 26), wxSize(100, 26)},
        {"vertical", 1, 3, false, wxSize(10, 10), wxSize(100, 86), wxSize(100, 86), wxSize(100, 26)},
        {"horizontal, resized buttons", 0, 3, true, wxSize(400, 10), wxSize(400, 26), wxSize(308, 26),
         wxSize(130, 26)},
        {"vertical, resized buttons", 1, 2, true, wxSize(250, 10), wxSize(250, 56), wxSize(250, 56),
         wxSize(250, 26)},
        // Without buttons the bar keeps the room of one, never shrinking to
        // its handles.
        {"no items", 0, 0, false, wxSize(10, 10), wxSize(100, 26), wxSize(100, 26), wxSize(100, 26)},
        {"no items, vertical", 1, 0, false, wxSize(10, 10), wxSize(100, 26), wxSize(100, 26), wxSize(100, 26)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* bar = site.Add(new CWebNavigationBar(wxRect(5, 5, 3, 3)));
        bar->Layout = c.layout;
        bar->ResizeButtons = c.resize;
        bar->Items.Clear();
        for (int i = 0; i < c.items; ++i)
            bar->Items.Add(wxString::Format("B%d||||", i));
        bar->MoveTo(wxRect(wxPoint(5, 5), c.asked), site.view);
        EXPECT_EQ(bar->Rect.GetSize(), c.moved);
        EXPECT_EQ(bar->GetButtonSize(), c.button);
        bar->ResizeRectTracker();
        EXPECT_EQ(bar->Rect.GetSize(), c.fitted);
    }

    // Without a picture the rectangle is taken as it is and buttons are 0 x 0.
    auto* missing = site.Add(new CWebNavigationBar(wxRect(5, 5, 3, 3)));
    missing->ImageName = "none.gif";
    missing->NormalImage = wxImage();
    missing->MoveTo(wxRect(5, 5, 30, 20), site.view);
    EXPECT_EQ(missing->Rect.GetSize(), wxSize(30, 20));
    EXPECT_EQ(missing->GetButtonSize(), wxSize(0, 0));
}

TEST(WebNavigationBar, CanvasShowsButtonsTheCurrentPageHoveredAndTheMissingPictureBox)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    ScratchFolder pictures{"orvelle-navbar-canvas"};
    const wxString green = pictures.W() + "/green.png";
    const wxString blue = pictures.W() + "/blue.png";
    ASSERT_TRUE(WriteSolidPicture(green, 40, 20, wxColour(0, 160, 0)));
    ASSERT_TRUE(WriteSolidPicture(blue, 40, 20, wxColour(0, 0, 200)));

    NavigationBarOnPage site(wxRect(10, 10, 128, 20));
    CWebNavigationBar& bar = *site.bar;
    bar.UseCustomImages = true;
    bar.ImageName = green;
    bar.HoverImageName = blue;
    bar.HoverCurrentPage = true;
    bar.Items.Clear();
    bar.Items.Add("||||");
    bar.Items.Add("|" + site.PageLink(site.page) + "|||");
    bar.Items.Add("W|" + site.PageLink(site.about) + "|||");
    bar.TextColor = *wxWHITE;
    bar.FontSize = 12;
    bar.LoadImageButton();
    const wxImage picture = DrawNavigationBar(bar);
    ExpectPixels(picture, {
                              {11, 11, wxColour(0, 160, 0)},   // first button
                              {55, 11, wxColour(0, 0, 200)},   // the page's own button, hovered
                              {52, 15, *wxWHITE},              // the 4-pixel gap
                              {100, 11, wxColour(0, 160, 0)},  // another page's button
                              {140, 15, *wxWHITE},             // beyond the bar
                          });
    // The caption is drawn in the text colour inside the third button.
    int light = 0;
    for (int x = 98; x < 138; ++x)
        for (int y = 10; y < 30; ++y)
            light += PixelAt(picture, x, y) == *wxWHITE;
    EXPECT_GT(light, 5);

    // A bar narrower than its row of buttons wraps them as the page's
    // floating buttons wrap: as many in a row as the width holds with a gap
    // after each, the next row right below.
    bar.Rect = wxRect(10, 10, 84, 60);
    const wxImage wrapped = DrawNavigationBar(bar);
    ExpectPixels(wrapped, {
                              {11, 11, wxColour(0, 160, 0)},   // first row: two buttons
                              {55, 11, wxColour(0, 0, 200)},
                              {11, 31, wxColour(0, 160, 0)},   // second row: the third
                              {55, 31, *wxWHITE},
                              {100, 11, *wxWHITE},             // nothing beyond the bar
                          });
    bar.Rect = wxRect(10, 10, 128, 20);

    // Resized buttons: the picture widened to the button width.
    bar.ResizeButtons = true;
    bar.Rect = wxRect(10, 10, 308, 20);
    const wxImage wide = DrawNavigationBar(bar);
    ExpectPixels(wide, {{11, 11, wxColour(0, 160, 0)}, {105, 11, wxColour(0, 160, 0)},
                        {113, 15, *wxWHITE}, {170, 11, wxColour(0, 0, 200)}});

    // A picture that does not load: the grey-edged box and its message.
    CWebNavigationBar missing(wxRect(10, 10, 200, 40));
    missing.ImageName = "none.gif";
    const wxImage box = DrawNavigationBar(missing);
    EXPECT_TRUE(ColourNear(PixelAt(box, 10, 10), wxColour(201, 201, 201), 4));
    EXPECT_TRUE(ColourNear(PixelAt(box, 209, 49), wxColour(201, 201, 201), 4));
    EXPECT_EQ(PixelAt(box, 12, 12), *wxWHITE);
    int dark = 0;
    for (int x = 12; x < 208; ++x)
        for (int y = 12; y < 48; ++y)
            dark += PixelAt(box, x, y).Red() < 100;
    EXPECT_GT(dark, 20) << "the message is drawn";

    // No buttons: published, an empty list the browser shows as nothing;
    // the canvas marks the bar's place with a dashed frame and nothing in it.
    NavigationBarOnPage emptySite(wxRect(10, 10, 100, 26));
    emptySite.bar->Items.Clear();
    const wxImage empty = DrawNavigationBar(*emptySite.bar);
    int marked = 0;
    for (int x = 10; x < 110; ++x)
        marked += PixelAt(empty, x, 10) != *wxWHITE;
    EXPECT_GT(marked, 20);
    EXPECT_LT(marked, 100) << "dashed";
    for (int x = 12; x < 108; ++x)
        for (int y = 12; y < 34; ++y)
            ASSERT_EQ(PixelAt(empty, x, y), *wxWHITE) << x << "," << y;
    EXPECT_TRUE(emptySite.bar->GetHTMLCode(true).StartsWith("<ul class=\"navbar\">\r\n</ul>"));
}

namespace
{
// The source column a rendered pixel came from (the column pictures carry it
// in red), -1 for a transparent pixel.
std::vector<int> NavBarColumns(const wxImage& image, int y, int from, int to)
{
    std::vector<int> columns;
    for (int x = from; x < to; ++x)
        columns.push_back(image.GetAlpha(x, y) == 0 ? -1 : image.GetRed(x, y));
    return columns;
}

std::vector<int> NavBarSpan(int first, int last)
{
    std::vector<int> columns;
    for (int c = first; c <= last; ++c)
        columns.push_back(c);
    return columns;
}
} // namespace

TEST(WebNavigationBar, ButtonFilesHoldCellsStretchAndAlpha)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-navbar-buttons"};
    const wxString columns = folder.W() + "/columns.png";
    const wxString hover = folder.W() + "/hover.png";
    ASSERT_TRUE(WriteColumnPicture(columns, 50, 10, true));
    ASSERT_TRUE(WriteSolidPicture(hover, 50, 10, wxColour(0, 0, 255)));

    CWebNavigationBar bar;
    bar.UseCustomImages = true;
    bar.ImageName = columns;
    bar.HoverImageName = hover;
    // Cells by animation: the size of the file and where the hover cell is.
    const struct
    {
        int animation;
        wxSize size;
        wxPoint normalAt;
        wxPoint hoverAt;   // (-1, -1): no hover cell
    } cases[] = {
        {0, wxSize(50, 10), wxPoint(0, 0), wxPoint(-1, -1)},
        {1, wxSize(50, 10), wxPoint(0, 0), wxPoint(-1, -1)},
        {2, wxSize(100, 10), wxPoint(0, 0), wxPoint(50, 0)},
        {3, wxSize(100, 10), wxPoint(50, 0), wxPoint(0, 0)},
        {4, wxSize(50, 20), wxPoint(0, 0), wxPoint(0, 10)},
        {5, wxSize(50, 20), wxPoint(0, 10), wxPoint(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.animation);
        bar.Animation = c.animation;
        const wxString path = folder.W() + wxString::Format("/b%d.png", c.animation);
        ASSERT_TRUE(bar.SaveImage(path, "", 50, 10, false));
        wxImage file;
        ASSERT_TRUE(file.LoadFile(path, wxBITMAP_TYPE_PNG));
        EXPECT_EQ(file.GetSize(), c.size);
        ASSERT_TRUE(file.HasAlpha());
        // The normal cell keeps the picture's pixels and alpha.
        EXPECT_EQ(file.GetRed(c.normalAt.x + 7, c.normalAt.y + 3), 7);
        EXPECT_EQ(file.GetAlpha(c.normalAt.x + 7, c.normalAt.y + 3), 128);
        EXPECT_EQ(file.GetAlpha(c.normalAt.x + 8, c.normalAt.y + 3), 255);
        if (c.hoverAt.x >= 0)
            EXPECT_EQ(PixelAt(file, c.hoverAt.x + 7, c.hoverAt.y + 3), wxColour(0, 0, 255));
    }

    // The 50-to-120 stretch: the left half, 4-column slices from column 23,
    // and the right half ending on the last column.
    bar.Animation = 0;
    bar.ResizeButtons = true;
    const wxImage wide = bar.RenderButton("", 120, 10, false);
    ASSERT_EQ(wide.GetSize(), wxSize(120, 10));
    std::vector<int> expected = NavBarSpan(0, 24);
    for (int x = 25; x < 95; x += 4)
        for (int c = 23; c < 27 && static_cast<int>(expected.size()) < 95; ++c)
            expected.push_back(c);
    const std::vector<int> right = NavBarSpan(25, 49);
    expected.insert(expected.end(), right.begin(), right.end());
    EXPECT_EQ(NavBarColumns(wide, 5, 0, 120), expected);
    EXPECT_EQ(wide.GetAlpha(119, 5), 128) << "the last column is the picture's last";

    // Slide Left with resized buttons: each cell stretched in its own width.
    bar.Animation = 2;
    const wxImage strip = bar.RenderButton("", 120, 10, false);
    ASSERT_EQ(strip.GetSize(), wxSize(240, 10));
    EXPECT_EQ(strip.GetRed(119, 5), 49);
    EXPECT_EQ(PixelAt(strip, 239, 5), wxColour(0, 0, 255));

    // A hover picture smaller than the cell, without resizing, is clipped to its size.
    bar.ResizeButtons = false;
    bar.Animation = 0;
    const wxImage clipped = bar.RenderButton("", 80, 10, false);
    EXPECT_EQ(clipped.GetAlpha(60, 5), 0) << "beyond the picture stays transparent";

    // No file for a zero or an absurd size, nor for an empty path.
    EXPECT_FALSE(bar.SaveImage(folder.W() + "/zero.png", "x", 0, 10, false));
    EXPECT_FALSE(bar.SaveImage(folder.W() + "/huge.png", "x", 100000, 10, false));
    EXPECT_FALSE(bar.SaveImage("", "x", 10, 10, false));
    EXPECT_FALSE(wxFileExists(folder.W() + "/zero.png"));
}

TEST(WebNavigationBar, PictureNamesResolveInsideTheStockFolder)
{
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    const wxString stock = CWebNavigationBar::GetButtonsFolder();
    ASSERT_FALSE(stock.empty());
    EXPECT_EQ(CWebNavigationBar::ResolvePicture("some/folder/button01.gif"), stock + "/button01.gif");
    EXPECT_EQ(CWebNavigationBar::ResolvePicture("..\\button01.gif"), "");
    EXPECT_EQ(CWebNavigationBar::ResolvePicture(".."), "");
    EXPECT_EQ(CWebNavigationBar::ResolvePicture("missing.gif"), "");
    EXPECT_EQ(CWebNavigationBar::ResolvePicture("/abs/pic.png"), "/abs/pic.png");
    EXPECT_EQ(CWebNavigationBar::GetRealPath("button02.gif"), stock + "/button02.gif");
    EXPECT_EQ(CWebNavigationBar::GetRealPath("/home/me/own.png"), "/home/me/own.png");
}

// The kind placed as the user places it: dropped from the Toolbox on the
// canvas, it takes the page's font and the size of its four buttons.
TEST(WebNavigationBar, ToolboxDropPlacesABarOfFourButtonsInThePageFont)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    EditorTestSite site(true);
    site.Page().FontName = "DejaVu Sans";
    site.Page().FontSize = 12;
    ASSERT_TRUE(site.canvas->OnDrop("16028"));
    ASSERT_EQ(site.Page().Objects.size(), 1u);
    auto* bar = wxDynamicCast(site.Page().Objects.front(), CWebNavigationBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Name, "NavigationBar1");
    EXPECT_EQ(bar->FontName, "DejaVu Sans");
    EXPECT_EQ(bar->FontSize, 12);
    EXPECT_GE(bar->Rect.width, 412);
    EXPECT_GE(bar->Rect.height, 26);
    wxArrayString names;
    bar->GetGeneratedImageNames(names);
    EXPECT_EQ(names.GetCount(), 4u) << "the buttons are named in the site";
    const wxImage picture = DrawNavigationBar(*bar);
    const wxImage stock(CWebNavigationBar::GetButtonsFolder() + "/button01.gif");
    EXPECT_EQ(PixelAt(picture, bar->Rect.x + 50, bar->Rect.y + 2), PixelAt(stock, 50, 2));
}

// Publishing only what changed: a bar resized by dragging, or given a new
// animation duration, writes its button files again; the resized buttons
// have the new width.
TEST(WebNavigationBar, DragAndDurationRemakeThePublishedButtons)
{
    REQUIRE_DISPLAY();
    MenuBarResourcesScope scope(MenuBarShippedResources());
    ASSERT_TRUE(scope.Ready());
    EditorTestSite site;
    auto* bar = site.Add(new CWebNavigationBar(wxRect(5, 5, 3, 3)));
    bar->Name = "NavigationBar1";
    bar->ResizeButtons = true;
    bar->Items.Clear();
    for (int i = 0; i < 3; ++i)
        bar->Items.Add(wxString::Format("B%d|||img%04d.png|", i, i + 1));
    bar->MoveTo(wxRect(5, 5, 400, 26), site.view);
    const auto publish = [bar](const char* name) {
        auto out = std::make_unique<ScratchFolder>(name);
        wxString folder = out->W();
        EXPECT_TRUE(bar->CopyObjectSpecificFiles(folder, true));
        return out;
    };
    // The width of the button files, all three alike; -1 without them.
    const auto width = [](const ScratchFolder& out) {
        std::set<int> widths;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(out / "images", error))
        {
            wxImage file;
            widths.insert(file.LoadFile(wxString(entry.path().string()), wxBITMAP_TYPE_PNG) ? file.GetWidth() : -2);
        }
        EXPECT_TRUE(widths.size() == 1 || widths.empty());
        return widths.empty() ? -1 : *widths.begin();
    };
    EXPECT_EQ(width(*publish("orvelle-navbar-first")), 130);

    // Moved without a new size: nothing to make again.
    bar->AssetsModified = false;
    bar->MoveTo(wxRect(50, 60, 400, 26), site.view);
    EXPECT_FALSE(bar->AssetsModified);
    EXPECT_EQ(publish("orvelle-navbar-moved")->Count(), 0u);

    // Dragged wider: the buttons follow.
    bar->MoveTo(wxRect(50, 60, 700, 26), site.view);
    EXPECT_TRUE(bar->AssetsModified);
    EXPECT_EQ(width(*publish("orvelle-navbar-dragged")), 230);

    // A new animation duration through its row.
    bar->AssetsModified = false;
    wxIntProperty duration("AnimationDuration", "AnimationDuration", 1200);
    EXPECT_TRUE(bar->ApplyValue(&duration));
    EXPECT_EQ(bar->AnimationDuration, 1200);
    EXPECT_EQ(width(*publish("orvelle-navbar-duration")), 230);
}
