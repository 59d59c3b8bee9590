// The form's rows in the property inspector: background, border, the form
// element, the built-in form processor, web storage, events and shadow.

#include "objects/forms/WebForm.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/ColourPropertyZqe.h"
#include "document/EventsProperty.h"
#include "document/FilePropertyEx.h"
#include "document/GradientPresetChoices.h"
#include "document/LinkProperty.h"
#include "foundation/DialogFunctions.h"
#include "foundation/GradientColor.h"
#include "objects/forms/HiddenFieldsProperty.h"

namespace
{
const char* const WebFormSelfPostAction = "<?php echo basename(__FILE__); ?>";

wxPGChoices WebFormChoices(std::initializer_list<const char*> labels, bool translate)
{
    wxPGChoices choices;
    int value = 0;
    for (const char* label : labels)
        choices.Add(translate && *label ? wxGetTranslation(label) : wxString(label), value++);
    return choices;
}

wxPGProperty* WebFormAppend(wxPropertyGridPage* page, wxPGProperty* row, const char* help)
{
    page->Append(row);
    if (help)
        page->SetPropertyHelpString(row->GetName(), wxGetTranslation(help));
    return row;
}

wxPGProperty* WebFormCategory(wxPropertyGridPage* page, const char* id, const char* help)
{
    return WebFormAppend(page, new wxPropertyCategory(wxGetTranslation(id), wxPG_LABEL), help);
}

wxPGProperty* WebFormChoice(wxPropertyGridPage* page, const char* id, wxPGChoices choices, int value,
                            const char* help)
{
    return WebFormAppend(page, new wxEnumProperty(wxGetTranslation(id), wxPG_LABEL, choices, value), help);
}

wxPGProperty* WebFormEditableChoice(wxPropertyGridPage* page, const char* id, const wxArrayString& entries,
                                    const wxString& value, const char* help)
{
    return WebFormAppend(page, new wxEditEnumProperty(wxGetTranslation(id), wxPG_LABEL, entries, wxArrayInt(), value),
                         help);
}

wxPGProperty* WebFormText(wxPropertyGridPage* page, const char* id, const wxString& value, const char* help)
{
    return WebFormAppend(page, new wxStringProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

wxPGProperty* WebFormSwitch(wxPropertyGridPage* page, const char* id, bool value, const char* help)
{
    return WebFormAppend(page, new wxBoolProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
}

wxPGProperty* WebFormSpin(wxPropertyGridPage* page, const char* id, int value, const char* help)
{
    wxPGProperty* row = WebFormAppend(page, new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    page->SetPropertyEditor(row, wxPGEditor_SpinCtrl);
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, 0);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, 99);
    return row;
}

wxPGProperty* WebFormColour(wxPropertyGridPage* page, const char* id, const wxColour& colour, const char* help)
{
    const wxString label = wxGetTranslation(id);
    return WebFormAppend(page, new wxColourPropertyZqe(label, label, colour), help);
}

wxPGProperty* WebFormLink(wxPropertyGridPage* page, const char* id, const wxString& value, CZelvanDoc* doc,
                          CZelvanPageItem* item, const char* help)
{
    const wxString label = wxGetTranslation(id);
    auto* row = new wxLinkProperty(label, label, value);
    row->Document = doc;
    row->PageItem = item;
    row->UrlOnly = true;
    return WebFormAppend(page, row, help);
}

bool WebFormIs(const wxString& name, const char* id)
{
    return name == wxGetTranslation(id);
}
} // namespace

void CWebForm::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    WebFormCategory(page, "Background", nullptr);
    WebFormChoice(page, "BackgroundMode",
                  WebFormChoices({"Solid", "Image", "Transparent", "Gradient", "Multicolor Gradient"}, true),
                  BackgroundMode, "Specifies the fill effect.");
    WebFormColour(page, "BackgroundColor", BackgroundColor, "Specifies the background color.");
    {
        const wxString label = wxGetTranslation("BackgroundImage");
        WebFormAppend(page, new wxFilePropertyEx(label, label, BackgroundImage), "Specifies the background image.");
    }
    WebFormColour(page, "GradientColor", GradientColor, "Specifies the gradient color.");
    // The presets by their own names; the last one matching wins.
    int selected = 0;
    wxPGChoices gradients = GradientPresetChoices(GradientName, selected);
    WebFormChoice(page, "GradientName", gradients, selected, nullptr);
    wxPGChoices styles;
    for (int style = 0; style < CGradientColor::StyleCount; ++style)
        styles.Add(wxGetTranslation(CGradientColor::GetStyleName(style)), style);
    WebFormChoice(page, "GradientStyle", styles, GradientStyle, nullptr);
    WebFormChoice(page, "HorizontalAlignment", WebFormChoices({"Left", "Center", "Right"}, true), HorizontalAlignment,
                  nullptr);
    WebFormChoice(page, "Repeat",
                  WebFormChoices({"Repeat in both directions", "Repeat horizontally", "Repeat vertically",
                                  "No repeat"},
                                 true),
                  Repeat, nullptr);
    WebFormChoice(page, "VerticalAlignment", WebFormChoices({"Top", "Middle", "Bottom"}, true), VerticalAlignment,
                  nullptr);

    WebFormCategory(page, "Border", nullptr);
    WebFormColour(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    WebFormSpin(page, "BorderRadius", BorderRadius, "Specifies the radius of the border.");
    WebFormChoice(page, "BorderStyle",
                  WebFormChoices({"Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset", "Outset"}, true),
                  BorderStyle, "Specifies the style of the border.");
    WebFormSpin(page, "BorderWidth", BorderWidth, "Specifies the width of the border.");

    WebFormCategory(page, "Misc", "Miscellanious Properties.");
    {
        wxArrayString charsets;
        for (const char* entry : {"", "ISO-8859-1", "UTF-8"})
            charsets.Add(entry);
        WebFormEditableChoice(page, "AcceptCharset", charsets, AcceptCharset,
                              "Specifies the character-set the server can handle for form-data.");
    }
    WebFormText(page, "Action", Action, "Sets the URL to which the form content is sent for processing.");
    {
        wxArrayString encodings;
        encodings.Add(wxString());
        encodings.Add(wxGetTranslation("application/x-www-form-urlencoded"));
        encodings.Add(wxGetTranslation("multipart/form-data"));
        encodings.Add(wxGetTranslation("text/plain"));
        WebFormEditableChoice(page, "EncodingType", encodings, EncodingType,
                              "Specifies how the form data is encoded when it is sent to the server.");
    }
    {
        const wxString label = wxGetTranslation("HiddenFields");
        WebFormAppend(page, new wxHiddenFieldsProperty(label, label, HiddenFields),
                      "Add or edit hidden fields of the form.");
    }
    WebFormChoice(page, "Method", WebFormChoices({"POST", "GET"}, false), Method,
                  "Sets how to send the form data to the server.");
    WebFormText(page, "Name", FormName, "Specifies the name of the form.");
    WebFormText(page, "Target", Target, "The target attribute specifies where to open the action URL.");

    WebFormCategory(page, "Form Processor", "Properties related to the built-in PHP form processor.");
    WebFormSwitch(page, "EnableFormProcessor", EnableFormProcessor,
                  "Specifies whether to enable the built-in form processor.");
    WebFormText(page, "EmailAddress", EmailAddress, "The email address where the results of the form will be send to.");
    WebFormText(page, "EmailCC", EmailCC, "Specifies CC recipients.");
    WebFormText(page, "EmailBCC", EmailBCC, "Specifies BCC recipients.");
    WebFormText(page, "Subject", Subject, "The subject of the email message.");
    {
        const wxString label = wxGetTranslation("Message");
        WebFormAppend(page, new wxLongStringProperty(label, label, Message),
                      "A short message that will be added to submitted data.");
    }
    WebFormLink(page, "SuccessPage", SuccessPage, Document, PageItem,
                "The page that the user will be redirected to after the data has been submitted.");
    WebFormLink(page, "ErrorPage", ErrorPage, Document, PageItem,
                "The page that the user will be redirected to if an error occurred while processing the data.");
    WebFormSwitch(page, "UploadFilesToFolder", UploadFilesToFolder,
                  "If this option is enabled the built-in form processor will upload files to a folder on the "
                  "server instead of sending them as attachment via email.");
    WebFormText(page, "UploadFolder", UploadFolder, "Specifies the folder on the server where files will be uploaded.");
    WebFormText(page, "UploadMaxFileSize", UploadMaxFileSize,
                "Specifies the maximum file size which will be accepted by the upload script.");

    WebFormCategory(page, "Form Processor Advanced", "Advanced Properties related to the built-in PHP form processor.");
    WebFormSwitch(page, "AutoResponder", AutoResponder, "Specifies whether to enable auto responder functionality.");
    WebFormText(page, "AutoResponderFrom", AutoResponderFrom, "Specifies the 'from' email address for the email message.");
    WebFormText(page, "AutoResponderMessage", AutoResponderMessage, "Specifies the body text for the email message.");
    WebFormText(page, "AutoResponderSubject", AutoResponderSubject, "Specifies the subject for the email message.");
    WebFormSwitch(page, "Csv", Csv, "Specifies whether to write the form data to a .csv file.");
    {
        wxPGProperty* row = WebFormText(page, "CsvFileName", CsvFileName, nullptr);
        page->SetPropertyHelpString(row->GetName(), wxGetTranslation("Specifies the filename of the csv file.") + "\n"
                                                        + wxGetTranslation("Note: this file must exist and be writable!"));
    }
    WebFormChoice(page, "CsvSeparator", WebFormChoices({"comma", "semi-colon"}, false), CsvSeparator,
                  "Specifies the separator.");
    WebFormSwitch(page, "MySQL", MySQL, "Specifies whether to write the form data in a MySQL database.");
    WebFormText(page, "MySQLDatabase", MySQLDatabase, "Specifies the MySQL database name");
    {
        // A secret: shown masked.
        wxPGProperty* row = WebFormText(page, "MySQLPassword", MySQLPassword, "Specifies the MySQL password.");
        page->SetPropertyAttribute(row, wxPG_STRING_PASSWORD, true);
    }
    WebFormText(page, "MySQLServer", MySQLServer, "Specifies the MySQL database server.");
    WebFormText(page, "MySQLTable", MySQLTable, "Specifies the MySQL table name.");
    WebFormText(page, "MySQLUserName", MySQLUserName, "Specifies the MySQL username.");

    WebFormCategory(page, "WebStorage ", "Web Storage Properties");
    WebFormSwitch(page, "WebStorage", WebStorage,
                  "Specifies whether to use web storage to store form values between sessions.");
    WebFormChoice(page, "WebStorageType", WebFormChoices({"Local storage", "Session storage"}, false), WebStorageType,
                  "Specifies the web storage type.");

    WebFormCategory(page, "Events ", "Events properties");
    {
        auto* events = new wxEventsProperty(wxGetTranslation("Events"), wxPG_LABEL);
        events->Document = Document;
        events->PageItem = PageItem;
        events->Object = this;
        events->ObjectType = 16011;
        WebFormAppend(page, events, "Trigger actions based on object events.");
        page->SetPropertyAttribute(events, wxPG_ATTR_HINT, wxGetTranslation("(Collection)"));
    }

    ProperyInsertShadow(page);
    PropertyGridCleanup(page->GetGrid());
}

void CWebForm::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    const int mode = BackgroundMode;
    const bool processor = EnableFormProcessor;
    struct Rule
    {
        const char* id;
        bool shown;
        bool enabled;
    };
    const Rule rules[] = {
        {"BackgroundColor", mode == 0 || mode == 3, true},
        {"BackgroundImage", mode == 1, true},
        {"HorizontalAlignment", mode == 1, true},
        {"Repeat", mode == 1, true},
        {"VerticalAlignment", mode == 1, true},
        {"GradientColor", mode == 3, true},
        {"GradientStyle", mode == 3 || mode == 4, true},
        {"GradientName", mode == 4, true},
        {"EmailAddress", processor, true},
        {"EmailCC", processor, true},
        {"EmailBCC", processor, true},
        {"Subject", processor, true},
        {"Message", processor, true},
        {"SuccessPage", processor, true},
        {"ErrorPage", processor, true},
        {"UploadFilesToFolder", processor, true},
        {"UploadFolder", processor && UploadFilesToFolder, true},
        {"UploadMaxFileSize", processor && UploadFilesToFolder, true},
        {"AutoResponder", true, processor},
        {"Csv", true, processor},
        {"MySQL", true, processor},
        {"AutoResponderFrom", AutoResponder, processor},
        {"AutoResponderMessage", AutoResponder, processor},
        {"AutoResponderSubject", AutoResponder, processor},
        {"CsvFileName", Csv, processor},
        {"CsvSeparator", Csv, processor},
        {"MySQLDatabase", MySQL, processor},
        {"MySQLPassword", MySQL, processor},
        {"MySQLServer", MySQL, processor},
        {"MySQLTable", MySQL, processor},
        {"MySQLUserName", MySQL, processor},
        {"Method", true, !processor},
        {"EncodingType", true, !processor},
        {"Action", true, !processor},
    };
    for (const Rule& rule : rules)
    {
        wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(rule.id));
        if (!row)
            continue;
        grid->HideProperty(row, !rule.shown);
        grid->EnableProperty(row, rule.enabled);
    }
}

bool CWebForm::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    auto cleanup = [&]() {
        if (wxPropertyGrid* grid = property->GetGrid())
            PropertyGridCleanup(grid);
        wxPGPropertyFixFocus(property);
    };

    if (WebFormIs(name, "BackgroundColor"))
        BackgroundColor = colour();
    else if (WebFormIs(name, "GradientColor"))
        GradientColor = colour();
    else if (WebFormIs(name, "BorderColor"))
        BorderColor = colour();
    else if (WebFormIs(name, "BackgroundMode"))
    {
        BackgroundMode = value.GetLong();
        cleanup();
    }
    else if (WebFormIs(name, "GradientStyle"))
        GradientStyle = value.GetLong();
    else if (WebFormIs(name, "HorizontalAlignment"))
        HorizontalAlignment = value.GetLong();
    else if (WebFormIs(name, "Repeat"))
        Repeat = value.GetLong();
    else if (WebFormIs(name, "VerticalAlignment"))
        VerticalAlignment = value.GetLong();
    else if (WebFormIs(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (WebFormIs(name, "BorderWidth"))
        BorderWidth = value.GetLong();
    else if (WebFormIs(name, "BorderRadius"))
    {
        BorderRadius = value.GetLong();
        DestroyBoxShadow();
    }
    else if (WebFormIs(name, "Method"))
        Method = value.GetLong();
    else if (WebFormIs(name, "CsvSeparator"))
        CsvSeparator = value.GetLong();
    else if (WebFormIs(name, "WebStorageType"))
        WebStorageType = value.GetLong();
    else if (WebFormIs(name, "EnableFormProcessor"))
    {
        EnableFormProcessor = value.GetBool();
        if (EnableFormProcessor)
        {
            Action = WebFormSelfPostAction;
            EncodingType = "multipart/form-data";
            Method = 0;
        }
        else
        {
            Action.clear();
            EncodingType = "text/plain";
        }
        if (wxPropertyGrid* grid = property->GetGrid())
        {
            if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("Method")))
                row->SetValue(long(Method));
            if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("EncodingType")))
                row->SetValueFromString(EncodingType);
            if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("Action")))
                row->SetValue(Action);
            grid->RefreshEditor();
        }
        cleanup();
    }
    else if (WebFormIs(name, "UploadFilesToFolder"))
    {
        UploadFilesToFolder = value.GetBool();
        if (wxPropertyGrid* grid = property->GetGrid())
            for (const char* id : {"UploadFolder", "UploadMaxFileSize"})
                if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(id)))
                    grid->HideProperty(row, !(EnableFormProcessor && UploadFilesToFolder));
    }
    else if (WebFormIs(name, "AutoResponder"))
    {
        AutoResponder = value.GetBool();
        cleanup();
    }
    else if (WebFormIs(name, "Csv"))
    {
        Csv = value.GetBool();
        cleanup();
    }
    else if (WebFormIs(name, "MySQL"))
    {
        MySQL = value.GetBool();
        cleanup();
    }
    else if (WebFormIs(name, "WebStorage"))
    {
        WebStorage = value.GetBool();
        cleanup();
    }
    else if (WebFormIs(name, "AcceptCharset"))
        AcceptCharset = property->GetValueAsString();
    else if (WebFormIs(name, "EncodingType"))
        EncodingType = property->GetValueAsString();
    else if (WebFormIs(name, "GradientName"))
        GradientName = property->GetValueAsString();
    else if (WebFormIs(name, "BackgroundImage"))
    {
        BackgroundImage = value.GetString();
        FormBackgroundCache = wxImage();
    }
    else if (WebFormIs(name, "Action"))
        Action = value.GetString();
    else if (WebFormIs(name, "Name"))
    {
        FormName = value.GetString();
        FormName.Replace(" ", "_");
        FormName.Replace("-", "_");
    }
    else if (WebFormIs(name, "Target"))
        Target = value.GetString();
    else if (WebFormIs(name, "EmailAddress"))
        EmailAddress = value.GetString();
    else if (WebFormIs(name, "EmailCC"))
        EmailCC = value.GetString();
    else if (WebFormIs(name, "EmailBCC"))
        EmailBCC = value.GetString();
    else if (WebFormIs(name, "Subject"))
        Subject = value.GetString();
    else if (WebFormIs(name, "Message"))
        Message = value.GetString();
    else if (WebFormIs(name, "SuccessPage"))
        SuccessPage = value.GetString();
    else if (WebFormIs(name, "ErrorPage"))
        ErrorPage = value.GetString();
    else if (WebFormIs(name, "UploadFolder"))
        UploadFolder = value.GetString();
    else if (WebFormIs(name, "UploadMaxFileSize"))
        UploadMaxFileSize = value.GetString();
    else if (WebFormIs(name, "AutoResponderFrom"))
        AutoResponderFrom = value.GetString();
    else if (WebFormIs(name, "AutoResponderMessage"))
        AutoResponderMessage = value.GetString();
    else if (WebFormIs(name, "AutoResponderSubject"))
        AutoResponderSubject = value.GetString();
    else if (WebFormIs(name, "CsvFileName"))
        CsvFileName = value.GetString();
    else if (WebFormIs(name, "MySQLDatabase"))
        MySQLDatabase = value.GetString();
    else if (WebFormIs(name, "MySQLPassword"))
        MySQLPassword = value.GetString();
    else if (WebFormIs(name, "MySQLServer"))
        MySQLServer = value.GetString();
    else if (WebFormIs(name, "MySQLTable"))
        MySQLTable = value.GetString();
    else if (WebFormIs(name, "MySQLUserName"))
        MySQLUserName = value.GetString();
    else if (WebFormIs(name, "HiddenFields"))
        HiddenFields = value.GetArrayString();
    return PropertyApplyShadow(property);
}
