#pragma once

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/forms/WebForm.h"
#include "objects/text/WebHtml.h"

#include <filesystem>

// Adds a PHP page of the name holding a form "form1" at rect that uses the
// processor and mails owner@example.com; the form, page set to its page.
inline CWebForm* AddProcessorFormPage(CZelvanDoc& doc, wxString name, const wxRect& rect, CZelvanPageItem*& page)
{
    page = doc.FindPageID(doc.AddPage(name, -1));
    page->Page.FileExtension = "php";
    auto* form = new CWebForm(rect);
    doc.Add(page, form);
    form->Name = "form1";
    form->EnableFormProcessor = true;
    form->EmailAddress = "owner@example.com";
    return form;
}

// A site of three pages: "contact" with a form that uses the processor and
// whose fields are snippets inside it, "thanks" and "oops".
struct ServedFormSite
{
    CZelvanDoc doc;
    CZelvanPageItem* contact = nullptr;
    CZelvanPageItem* thanks = nullptr;
    CZelvanPageItem* oops = nullptr;
    CWebForm* form = nullptr;

    CZelvanPageItem* AddPage(const char* name, const char* extension)
    {
        wxString text = name;
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(text, -1));
        item->Page.FileExtension = extension;
        return item;
    }
    CWebHtml* Snippet(CZelvanPageItem* item, const wxString& html, int top)
    {
        CWebHtml* snippet = new CWebHtml(wxRect(20, top, 200, 24));
        doc.Add(item, snippet);
        snippet->HTML = html;
        return snippet;
    }
    // A snippet on the contact page that is a field of owner (the contact
    // form when none is given).
    void Field(const wxString& html, int top, CWebForm* owner = nullptr)
    {
        CWebForm* into = owner ? owner : form;
        CWebHtml* snippet = Snippet(contact, html, top);
        into->AddObject(snippet->ObjectID);
        snippet->ContainerID = into->ObjectID;
    }

    explicit ServedFormSite(const char* extension)
    {
        contact = AddPage("contact", extension);
        thanks = AddPage("thanks", "html");
        oops = AddPage("oops", "html");
        Snippet(thanks, "<p>Thank you</p>", 10);
        Snippet(oops, "<p class=\"error\">##error##</p>", 10);
        form = new CWebForm(wxRect(10, 10, 400, 300));
        doc.Add(contact, form);
        form->Name = "contact_form";
        form->EnableFormProcessor = true;
        form->EncodingType = "multipart/form-data";
        form->EmailAddress = "owner@example.com";
        form->Subject = "Contact";
        form->Message = "Sent from the site:";
        form->SuccessPage = wxString::Format("smartlink://page%05d", thanks->PageID);
        form->ErrorPage = wxString::Format("smartlink://page%05d", oops->PageID);
        form->AcceptCharset = "UTF-8";
        form->UploadFilesToFolder = true;
        form->UploadFolder = "files";
        form->Csv = true;
        form->CsvFileName = "./formdata.csv";
        Field("<input type=\"text\" name=\"email\">", 20);
        Field("<input type=\"text\" name=\"full name\">", 50);
        Field("<textarea name=\"comments\"></textarea>", 80);
        Field("<input type=\"file\" name=\"resume\">", 110);
        Field("<input type=\"submit\" name=\"submit\" value=\"Send\">", 140);
    }

    bool Publish(const std::filesystem::path& folder)
    {
        wxString out = wxString(folder.string()) + "/";
        bool written = true;
        for (CZelvanPageItem* item : {contact, thanks, oops})
            written = doc.GeneratePage(nullptr, item, false, 0, out, false, nullptr) && written;
        return written;
    }
};
