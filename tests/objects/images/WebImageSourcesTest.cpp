// Where an image's picture comes from: a web address fetched over the local
// test server, a file embedded in a site template, the file chosen in the
// properties command; and the Object HTML dialog of the image.

#include "objects/images/ImageTestSupport.h"
#include "dialogs/DialogTestSupport.h"
#include "support/LocalHttpServer.h"
#include "support/PixelProbe.h"

#include "dialogs/ObjectHtmlDlg.h"
#include "document/ObjectKindRegistry.h"
#include "foundation/wxSerialize.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace
{
// Answers the Object HTML dialog through a function.
class AnswerObjectHtml : public wxExpectModalBase<CObjectHtmlDlg>
{
public:
    explicit AnswerObjectHtml(std::function<int(CObjectHtmlDlg&)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(CObjectHtmlDlg* dialog) const override { return m_answer(*dialog); }

private:
    std::function<int(CObjectHtmlDlg&)> m_answer;
};

// Cancels a file dialog.
class CancelFileDialog : public wxExpectModalBase<wxFileDialog>
{
protected:
    int OnInvoked(wxFileDialog*) const override { return wxID_CANCEL; }
};

std::string PictureFileBytes(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(WebImageSources, PictureFromAWebAddress)
{
    REQUIRE_DISPLAY();
    ScratchFolder home{"orvelle-home"};
    EnvOverride homeScope("HOME", home.Path().c_str());
    ImagePublishScope scope;
    ScratchFolder pictures;
    ASSERT_TRUE(WriteTestPicture(pictures.W("web.png"), 16, 8, wxColour(0, 128, 255)));

    LocalHttpServer server;
    LocalHttpServer::Route route;
    route.body = PictureFileBytes(pictures.W("web.png"));
    server.SetRoute("/pics/web.png", route);
    ASSERT_TRUE(server.Start());

    ImageOnPage site(wxRect(0, 0, 16, 8));
    CWebImage& image = *site.image;
    image.Name = "Image1";
    image.FileName = server.Url("/pics/web.png");
    const wxImage painted = PaintOnWhite(20, 10, [&](wxDC& dc) { image.Draw(&dc); });
    EXPECT_EQ(PixelAt(painted, 8, 4), wxColour(0, 128, 255));

    // Published as it is: the address stays, nothing is copied.
    EXPECT_EQ(std::string(image.GetHTMLCode(false).utf8_str()),
              "<img src=\"" + server.Url("/pics/web.png") + "\" id=\"Image1\" alt=\"\" "
              "style=\"width:16px;height:8px;border:0px #000000 solid;\">");
    ScratchFolder out;
    wxString output = out.W();
    EXPECT_TRUE(image.CopyObjectSpecificFiles(output, false));
    EXPECT_EQ(out.Count(), 0u);

    // With an effect it is rendered from the fetched picture.
    CEffect negative;
    negative.Type = 9;
    image.Effects.Add(negative);
    image.FreeMemory();
    EXPECT_TRUE(image.CopyObjectSpecificFiles(output, false));
    const PublishedPicture picture(out.W("images/img0001.png"));
    ASSERT_TRUE(picture.image.IsOk());
    EXPECT_EQ(PixelAt(picture.image, 4, 4), wxColour(255, 127, 0));
}

// A site template carries the picture file; a picture named by a web
// address has no file to carry and keeps its address.
TEST(WebImageSources, TemplateEmbedsThePictureFile)
{
    REQUIRE_DISPLAY();
    ScratchFolder home{"orvelle-home"};
    EnvOverride homeScope("HOME", home.Path().c_str());
    ScratchFolder pictures;
    const wxString file = pictures.W("logo.png");
    ASSERT_TRUE(WriteTestPicture(file, 6, 4, *wxGREEN));

    for (const wxString& name : {file, wxString("https://example.com/logo.png")})
    {
        SCOPED_TRACE(name.ToStdString());
        CZelvanDoc doc;
        wxMemoryOutputStream bytes;
        {
            wxSerialize archive(bytes, 1);
            archive.Document = &doc;
            CWebImage image(wxRect(0, 0, 6, 4));
            image.FileName = name;
            image.SerializeFileContents(archive);
            ASSERT_TRUE(archive.IsOk());
        }
        std::vector<char> data(bytes.GetLength());
        bytes.CopyTo(data.data(), data.size());
        wxMemoryInputStream in(data.data(), data.size());
        wxSerialize archive(in, 0);
        archive.Document = &doc;
        CWebImage read(wxRect(0, 0, 6, 4));
        read.FileName = name;
        read.SerializeFileContents(archive);
        ASSERT_TRUE(archive.IsOk());
        if (name == file)
        {
            EXPECT_NE(read.FileName, file);
            EXPECT_TRUE(read.FileName.EndsWith("logo.png"));
            EXPECT_EQ(PictureFileBytes(read.FileName), PictureFileBytes(file));
        }
        else
            EXPECT_EQ(read.FileName, name);
    }
}

// A new file chosen in the properties command gets the effect list, the
// stencil and the watermark, and the object takes the picture's size.
TEST(WebImageSources, PropertiesCommandReplaysTheEffects)
{
    REQUIRE_DISPLAY();
    ScratchFolder pictures;
    const wxString first = pictures.W("first.png");
    const wxString second = pictures.W("second.png");
    ASSERT_TRUE(WriteTestPicture(first, 10, 10, wxColour(10, 20, 30)));
    ASSERT_TRUE(WriteTestPicture(second, 24, 12, wxColour(100, 110, 120)));

    CWebImage image(wxRect(0, 0, 10, 10));
    image.FileName = first;
    image.SetAngle(45);
    CEffect negative;
    negative.Type = 9;
    image.Effects.Add(negative);
    wxTEST_DIALOG(image.OnEditProperties(), ChooseFile(second));
    EXPECT_EQ(image.FileName, second);
    EXPECT_EQ(image.Angle, 0);
    EXPECT_EQ(image.Rect, wxRect(0, 0, 24, 12));
    ASSERT_TRUE(image.WorkingImage.IsLoaded());
    EXPECT_EQ(PixelAt(image.WorkingImage.Image.Image, 3, 3), wxColour(155, 145, 135));
    EXPECT_TRUE(image.AssetsModified);
}

// The Object HTML dialog shows the inner fragment and writes the five texts
// back on OK; the texts inside the anchor come from the dialog's anchor slot.
TEST(WebImageSources, ObjectHtmlDialogWritesTheTextsBack)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    ImageOnPage site(wxRect(0, 0, 20, 10));
    CWebImage& image = *site.image;
    image.FileName = "/p/photo.jpg";
    image.Link = "http://example.com/";
    image.InsideAnchorHTML = "old";
    wxString shown;
    bool skipFirstTag = false;
    wxTEST_DIALOG(image.OnEditHTML(), AnswerObjectHtml([&](CObjectHtmlDlg& dialog) {
                      shown = dialog.m_html;
                      skipFirstTag = dialog.m_skipFirstTag;
                      EXPECT_EQ(dialog.m_cellOrAnchor, "old");
                      dialog.m_beforeTag = "<b>";
                      dialog.m_afterTag = "</b>";
                      dialog.m_insideTag = "data-a=\"1\"";
                      dialog.m_cellOrAnchor = "rel=\"x\"";
                      dialog.m_customStyle = "color:red;";
                      return wxID_OK;
                  }));
    EXPECT_EQ(shown, image.GetHTMLCode(true));
    EXPECT_TRUE(skipFirstTag);
    EXPECT_EQ(image.BeforeTagHTML, "<b>");
    EXPECT_EQ(image.AfterTagHTML, "</b>");
    EXPECT_EQ(image.InsideTagHTML, "data-a=\"1\"");
    EXPECT_EQ(image.InsideAnchorHTML, "rel=\"x\"");
    EXPECT_EQ(image.CustomStyleHTML, "color:red;");
    EXPECT_TRUE(site.doc.IsModified());
}

// The image tool's creation step asks for a picture: a chosen file sizes
// the new object, cancelling has it removed again.
TEST(WebImageSources, CreationAsksForAPicture)
{
    REQUIRE_DISPLAY();
    ScratchFolder pictures;
    const wxString file = pictures.W("new.png");
    ASSERT_TRUE(WriteTestPicture(file, 30, 15, *wxRED));
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16003);
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(kind->FirstUse, nullptr);

    std::unique_ptr<CZelvanObject> made(kind->CreateAt(wxRect(5, 6, 0, 0)));
    bool kept = false;
    wxTEST_DIALOG(kept = kind->FirstUse(made.get(), nullptr), ChooseFile(file));
    EXPECT_TRUE(kept);
    CWebImage* image = wxDynamicCast(made.get(), CWebImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FileName, file);
    EXPECT_EQ(image->Rect, wxRect(5, 6, 30, 15));

    std::unique_ptr<CZelvanObject> cancelled(kind->CreateAt(wxRect(5, 6, 0, 0)));
    wxTEST_DIALOG(kept = kind->FirstUse(cancelled.get(), nullptr), CancelFileDialog());
    EXPECT_FALSE(kept);
}
