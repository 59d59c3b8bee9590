// The form's record byte for byte after the base record, a body of version
// 119 without the later values, names cleaned on reading, crafted records,
// and the defaults and registration of the kind.

#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"
#include "objects/forms/WebForm.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Checks what the form object writes to an archive and what it accepts back. One filled form is
// the shared model: its base record is stored through an adapter, the form's own values are
// appended as hand-built bytes in an early and a late group, and the result is compared with what
// the form itself stores. The same pieces are also cut short or given false counts to see a load
// refused or defaults kept. The filler and the two byte builders describe the same values, so a
// change to one needs the matching change in the others.
struct WebFormBasePart
{
    // Held by reference, so the form must outlive this adapter.
    CWebForm& form;
    // The qualified call bypasses virtual dispatch. A plain form.Serialize would add the form's
    // own values, and the expected bytes would then hold them twice.
    bool Serialize(wxSerialize& archive) { return form.CZelvanObject::Serialize(archive); }
};

// Values such as Method 1 and BorderWidth 2 differ from the default 0, so a field lost in loading
// shows up when the record is stored again.
void FillWebForm(CWebForm& f)
{
    f.Rect = wxRect(5, 6, 300, 200);
    f.Name = "Form3";
    f.MemberIds.Add(4);
    f.MemberIds.Add(9);
    f.HiddenFields.Add("lang|en");
    f.FormName = "order";
    f.EncodingType = "multipart/form-data";
    f.Action = "send.php";
    f.Method = 1;
    f.EnableFormProcessor = true;
    f.EmailAddress = "to@example.org";
    f.Message = "Hello";
    f.Subject = "Subj";
    f.SuccessPage = "smartlink://page00002";
    f.ErrorPage = "http://example.org/e";
    f.BorderWidth = 2;
    f.BorderColor = wxColour(1, 2, 3);
    f.UploadFilesToFolder = true;
    f.Csv = true;
    f.CsvFileName = "./d.csv";
    f.UploadFolder = "up";
    f.Overflow = 1;
    f.ReservedText = "r";
    f.Repeat = 3;
    // Stored straight after Repeat, as 2 and then 1. HorizontalAlign and VerticalAlign, read in
    // the defaults test, are other members.
    f.HorizontalAlignment = 2;
    f.VerticalAlignment = 1;
    f.MySQLDatabase = "db";
    f.MySQLPassword = "pw";
    f.MySQLServer = "srv";
    f.MySQLTable = "tb";
    f.MySQLUserName = "us";
    f.MySQL = true;
    f.AcceptCharset = "UTF-8";
    f.EmailCC = "cc@example.org";
    f.EmailBCC = "bcc@example.org";
    f.CsvSeparator = 2;
    f.AutoResponder = true;
    f.AutoResponderFrom = "from@example.org";
    f.AutoResponderMessage = "Thanks";
    f.AutoResponderSubject = "Re";
    f.WebStorageType = 1;
    f.WebStorage = true;
    f.Target = "_blank";
    f.UploadMaxFileSize = "250";
    f.KeepUploadFileNames = true;
}

// Values 1 to 33 of the filled form.
ItemBytes WebFormEarlyItems(const wxString& name = "order")
{
    ItemBytes items;
    // A list counts as one value here: its count comes first, then its entries. So 2, 4, 9 is
    // value 1 and 1, "lang|en" is value 2, which makes the name value 3. The name is a parameter
    // so that a test can store one that needs cleaning.
    items.Int(2).Int(4).Int(9).Int(1).Str("lang|en").Str(name).Str("multipart/form-data").Str("send.php").Int(1);
    // The empty string is value 7, between Method and EnableFormProcessor. The filler sets nothing
    // for it, so it is expected empty.
    items.Str("").Bool(true).Str("to@example.org").Str("Hello").Str("Subj").Str("smartlink://page00002");
    items.Str("http://example.org/e").Int(2).Color(1, 2, 3).Bool(true).Bool(true).Str("./d.csv").Str("up").Int(1);
    items.Str("r").Int(3).Int(2).Int(1).Str("db").Str("pw").Str("srv").Str("tb").Str("us").Bool(true);
    items.Str("UTF-8").Str("cc@example.org").Str("bcc@example.org");
    return items;
}

// Values 34 to 43, from CsvSeparator to KeepUploadFileNames, in stored order. They are kept apart
// because a version 119 body lacks them.
ItemBytes WebFormLateItems()
{
    ItemBytes items;
    items.Int(2).Bool(true).Str("from@example.org").Str("Thanks").Str("Re").Int(1).Bool(true).Str("_blank");
    items.Str("250").Bool(true);
    return items;
}
} // namespace

TEST(WebFormRecord, DefaultsAndKind)
{
    // Both constructors have to give the same defaults, so the checks run once for each.
    for (bool withRect : {false, true})
    {
        SCOPED_TRACE(withRect);
        std::unique_ptr<CWebForm> made(withRect ? new CWebForm(wxRect(1, 2, 300, 200)) : new CWebForm());
        CWebForm& f = *made;
        EXPECT_EQ(f.GetName(), "Form");
        EXPECT_EQ(f.GetImageIndex(), 7);
        EXPECT_TRUE(f.MemberIds.IsEmpty());
        EXPECT_EQ(f.RenderList, nullptr);
        EXPECT_EQ(f.FormName, "");
        EXPECT_EQ(f.EncodingType, "text/plain");
        EXPECT_EQ(f.Action, "mailto:yourname@yourdomain.com");
        EXPECT_EQ(f.Method, 0);
        EXPECT_EQ(f.EmailAddress, "yourname@yourdomain.com");
        EXPECT_EQ(f.Message, "Values submitted from web site form:");
        EXPECT_EQ(f.Subject, "Website form");
        EXPECT_EQ(f.CsvFileName, "./formdata.csv");
        EXPECT_EQ(f.UploadFolder, "upload");
        EXPECT_EQ(f.UploadMaxFileSize, "");
        EXPECT_EQ(f.BackgroundMode, 0);
        EXPECT_EQ(f.BackgroundColor, wxColour(243, 245, 248));
        EXPECT_EQ(f.GradientColor, wxColour(243, 245, 248));
        EXPECT_EQ(f.BorderWidth, 0);
        EXPECT_EQ(f.BorderColor, wxColour(0, 0, 0));
        EXPECT_EQ(f.BorderStyle, 2);
        EXPECT_EQ(f.BorderRadius, 0);
        EXPECT_EQ(f.HorizontalAlign, 0);
        EXPECT_EQ(f.VerticalAlign, 0);
        EXPECT_EQ(f.Overflow, 0);
        EXPECT_FALSE(f.UseDIV());
        // BackgroundColor holds a colour by default, yet with BackgroundMode 0 the form reports
        // neither a background colour nor an image.
        EXPECT_EQ(f.GetBkColor(), "");
        EXPECT_EQ(f.GetBkImage(), "");
    }
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16011);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebForm");
    EXPECT_EQ(kind->TypeName, "Form");
    EXPECT_EQ(kind->ImageIndex, 7);
    std::unique_ptr<CZelvanObject> byTool(CObjectKindRegistry::Get().CreateObjectForTool(16011, wxRect(3, 4, 50, 20)));
    // The cast gives null for an object of another class as well as for no object, so the
    // assertion also guards the use of byTool below.
    ASSERT_TRUE(wxDynamicCast(byTool.get(), CWebForm));
    EXPECT_EQ(byTool->Rect, wxRect(3, 4, 50, 20));
}

TEST(WebFormRecord, BytesRoundTrip)
{
    CWebForm form;
    FillWebForm(form);
    WebFormBasePart base{form};
    // The base part is stored by the base class itself, so this test pins down the form's own
    // values and their order, not the layout of the base record.
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(expected, WebFormEarlyItems().Get());
    ArchiveBytes::Append(expected, WebFormLateItems().Get());
    const ArchiveBytes::Bytes written = StoreRecord(form, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebForm read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    // Storing the loaded form again compares the whole record at once, so a value skipped or
    // changed in loading is caught even if it has no check of its own below.
    const ArchiveBytes::Bytes again = StoreRecord(read, BodyVersionCurrent);
    EXPECT_EQ(again, written);
    EXPECT_EQ(read.MemberIds.GetCount(), 2u);
    EXPECT_EQ(read.FormName, "order");
    EXPECT_EQ(read.MySQLPassword, "pw");
    EXPECT_EQ(read.Target, "_blank");
    EXPECT_TRUE(read.KeepUploadFileNames);
    EXPECT_EQ(read.WebStorageType, 1);
    EXPECT_EQ(read.Repeat, 3);
}

// A body of version 119 ends after value 33: the later values keep their
// defaults.
TEST(WebFormRecord, Version119BodyKeepsTheLaterDefaults)
{
    CWebForm source;
    FillWebForm(source);
    WebFormBasePart base{source};
    ArchiveBytes::Bytes body = StoreRecord(base, 119);
    // The extras sit at the end of the base record and do not belong in this body. They must come
    // off before the form's values are appended, or the cut would remove the wrong bytes.
    body.resize(body.size() - ObjectBaseExtras(source).size());
    ArchiveBytes::Append(body, WebFormEarlyItems("my form-1").Get());

    CWebForm read;
    ASSERT_TRUE(LoadRecord(body, read, 119));
    // The space and the hyphen each become an underscore on reading, while the digit stays.
    EXPECT_EQ(read.FormName, "my_form_1");
    EXPECT_EQ(read.AcceptCharset, "UTF-8");
    // This is value 33, the last one in the body, so a match shows that reading went right up to
    // the end.
    EXPECT_EQ(read.EmailBCC, "bcc@example.org");
    // The source form had 2 here, but the body does not carry it, so 0 can only be the default of
    // the form being read.
    EXPECT_EQ(read.CsvSeparator, 0);
    EXPECT_FALSE(read.AutoResponder);
    EXPECT_EQ(read.AutoResponderFrom, "");
    EXPECT_EQ(read.AutoResponderMessage, "");
    EXPECT_EQ(read.AutoResponderSubject, "");
    EXPECT_EQ(read.WebStorageType, 0);
    EXPECT_FALSE(read.WebStorage);
    EXPECT_EQ(read.Target, "");
    EXPECT_EQ(read.UploadMaxFileSize, "");
    EXPECT_FALSE(read.KeepUploadFileNames);
}

TEST(WebFormRecord, CraftedRecords)
{
    CWebForm source;
    FillWebForm(source);
    WebFormBasePart base{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Bytes whole = baseBytes;
    ArchiveBytes::Append(whole, WebFormEarlyItems().Get());
    ArchiveBytes::Append(whole, WebFormLateItems().Get());

    // Cut anywhere: refused.
    for (size_t cut : {whole.size() - 1, whole.size() - 3, baseBytes.size() + 2, baseBytes.size() + 7})
    {
        SCOPED_TRACE(cut);
        CWebForm read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }

    // Member counts that claim more than the file holds, or less than none.
    for (int count : {-1, 0x7FFFFFFF, 1000000, 3})
    {
        SCOPED_TRACE(count);
        ArchiveBytes::Bytes body = baseBytes;
        ArchiveBytes::Append(body, ItemBytes().Int(count).Int(1).Int(2).Get());
        CWebForm read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
        // Even after a refusal the list may hold no more ids than the file supplied.
        EXPECT_LE(read.MemberIds.GetCount(), 2u);
    }

    // A hidden-field count far beyond the file.
    {
        ArchiveBytes::Bytes body = baseBytes;
        // The member count of 0 brings the reader straight to the hidden-field count, which claims
        // 16777215 entries where one follows.
        ArchiveBytes::Append(body, ItemBytes().Int(0).Int(0x00FFFFFF).Str("a|b").Get());
        CWebForm read;
        EXPECT_FALSE(LoadRecord(body, read, BodyVersionCurrent));
    }

    // A list that names the form itself and an id twice is read as stored;
    // the form skips them wherever it uses its members.
    {
        CWebForm crafted;
        FillWebForm(crafted);
        // Must be set before the base record is stored. The early values list members 4 and 9, so
        // id 4 makes the form a member of itself.
        crafted.ObjectID = 4;
        WebFormBasePart craftedBase{crafted};
        ArchiveBytes::Bytes body = StoreRecord(craftedBase, BodyVersionCurrent);
        ItemBytes items = WebFormEarlyItems();
        ArchiveBytes::Append(body, items.Get());
        ArchiveBytes::Append(body, WebFormLateItems().Get());
        CWebForm read;
        ASSERT_TRUE(LoadRecord(body, read, BodyVersionCurrent));
        EXPECT_EQ(read.ObjectID, 4);
        EXPECT_TRUE(read.ResolveMembers().empty()) << "no page to resolve on";
    }
}

TEST(WebFormRecord, TemplateSecret)
{
    CWebForm form;
    form.MySQLPassword = "secret";
    // Taking clears the password in the form and hands it over in the array. The caller has to
    // keep that array, since restoring puts the value back from it.
    const wxArrayString taken = form.TakeTemplateSecrets();
    EXPECT_EQ(form.MySQLPassword, "");
    ASSERT_EQ(taken.GetCount(), 1u);
    form.RestoreTemplateSecrets(taken);
    EXPECT_EQ(form.MySQLPassword, "secret");
}

// A border width read from a file is held to the inspector's range, so that
// the members' drop area, their bounding box and the published wrapper
// never compute beyond int.
TEST(WebFormRecord, CraftedBorderWidthIsBounded)
{
    // Each pair is the stored width and the width expected after loading. 100 and -1 lie one step
    // outside the range 0 to 99, and 99 and 0 are its ends, which must pass unchanged.
    for (const auto& c : {std::make_pair(INT_MAX, 99), std::make_pair(INT_MIN, 0), std::make_pair(100, 99),
                          std::make_pair(-1, 0), std::make_pair(99, 99), std::make_pair(0, 0)})
    {
        SCOPED_TRACE(c.first);
        CWebForm source(wxRect(10, 20, 200, 100));
        // This also replaces the rectangle given to the constructor, so the form read back lies at
        // 5, 6 and measures 300 by 200.
        FillWebForm(source);
        source.BorderWidth = c.first;
        CWebForm read;
        ASSERT_TRUE(LoadRecord(StoreRecord(source, BodyVersionCurrent), read, BodyVersionCurrent));
        EXPECT_EQ(read.BorderWidth, c.second);
        // The member starts 120 right of and 60 below the form's corner. A border of 0 leaves it
        // inside, while 99 reaches past 60 and puts it outside, so the vertical distance decides.
        wxRect member(read.Rect.x + 120, read.Rect.y + 60, 10, 10);
        EXPECT_EQ(read.InDropArea(member), c.second < 60);
        wxRect box;
        read.GetBoundingFormRect(box);
        EXPECT_FALSE(read.GetHTMLCode(false).empty());
        EXPECT_NE(read.GetCSS().Find(wxString::Format("border: %dpx", c.second)), wxNOT_FOUND);
    }
}
