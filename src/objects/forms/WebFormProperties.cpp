// The form's rows in the property inspector: background, border, the form
// element, the built-in form processor, web storage, events and shadow.

#include "objects/forms/WebForm.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/EventsProperty.h"
#include "document/LinkProperty.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/forms/HiddenFieldsProperty.h"

namespace
{
// PHP that prints the file name of the running page, so the form posts back to itself. Publishing
// writes the same text for a form with the processor on.
const char* const WebFormSelfPostAction = "<?php echo basename(__FILE__); ?>";

// Numbers the choices from 0 in the order given, so {"POST", "GET"} gives POST 0 and GET 1. Those
// numbers are what ApplyValue stores in the form, so reordering a list or inserting into it
// changes the meaning of stored values.
wxPGChoices WebFormChoices(std::initializer_list<const char*> labels, bool translate)
{
    wxPGChoices choices;
    int value = 0;
    for (const char* label : labels)
        choices.Add(translate && *label ? wxGetTranslation(label) : wxString(label), value++);
    return choices;
}

wxPGProperty* WebFormEditableChoice(wxPropertyGridPage* page, const char* id, const wxArrayString& entries,
                                    const wxString& value, const char* help)
{
    // With wxPG_LABEL the translated label also serves as the row's name, which is why later
    // lookups translate the id first. The value is passed as text, so it may be one that is not
    // among the entries.
    return AppendPropertyRow(
        page, new wxEditEnumProperty(wxGetTranslation(id), wxPG_LABEL, entries, wxArrayInt(), value), help);
}

wxPGProperty* WebFormLink(wxPropertyGridPage* page, const char* id, const wxString& value, CZelvanDoc* doc,
                          CZelvanPageItem* item, const char* help)
{
    // The same translated text is used as label and as name, so this row is found in the same way
    // as the others.
    const wxString label = wxGetTranslation(id);
    auto* row = new wxLinkProperty(label, label, value);
    row->Document = doc;
    row->PageItem = item;
    row->UrlOnly = true;
    return AppendPropertyRow(page, row, help);
}
} // namespace

// Builds the rows from the form's current fields, category by category. ApplyValue recognises a
// changed row by the same id, so an id changed here must be changed there and in the table of
// PropertyGridCleanup too.
void CWebForm::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendBackgroundRows(page, *this);

    AppendCategoryRow(page, "Border", nullptr);
    AppendColourRow(page, "BorderColor", BorderColor, "Specifies the color of the border.");
    AppendSpinRow(page, "BorderRadius", BorderRadius, 0, 99, "Specifies the radius of the border.");
    // The stored style is the position in this list: Dotted is 0, Solid is 2 and Outset is 7.
    // GetCSS converts it with BorderIndexFromFormStyle before asking for the CSS name, so the two
    // numberings must not be mixed.
    AppendChoiceRow(page, "BorderStyle",
                    WebFormChoices({"Dotted", "Dashed", "Solid", "Double", "Groove", "Ridge", "Inset", "Outset"}, true),
                    BorderStyle, "Specifies the style of the border.");
    AppendSpinRow(page, "BorderWidth", BorderWidth, 0, 99, "Specifies the width of the border.");

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    {
        wxArrayString charsets;
        // The empty first entry lets the user go back to no character set, in which case
        // publishing leaves the attribute out.
        for (const char* entry : {"", "ISO-8859-1", "UTF-8"})
            charsets.Add(entry);
        WebFormEditableChoice(page, "AcceptCharset", charsets, AcceptCharset,
                              "Specifies the character-set the server can handle for form-data.");
    }
    AppendTextRow(page, "Action", Action, "Sets the URL to which the form content is sent for processing.");
    {
        wxArrayString encodings;
        // As with the character set, the empty entry means that no enctype attribute is written.
        encodings.Add(wxString());
        encodings.Add(wxGetTranslation("application/x-www-form-urlencoded"));
        encodings.Add(wxGetTranslation("multipart/form-data"));
        encodings.Add(wxGetTranslation("text/plain"));
        WebFormEditableChoice(page, "EncodingType", encodings, EncodingType,
                              "Specifies how the form data is encoded when it is sent to the server.");
    }
    {
        const wxString label = wxGetTranslation("HiddenFields");
        // Each hidden field is one string of the form name|value. GetHTMLCode splits it again at
        // the bar and passes over entries that do not give exactly two parts.
        AppendPropertyRow(page, new wxHiddenFieldsProperty(label, label, HiddenFields),
                          "Add or edit hidden fields of the form.");
    }
    // The labels stay untranslated because they are protocol words. Publishing writes "post" for 0
    // and "get" for anything else.
    AppendChoiceRow(page, "Method", WebFormChoices({"POST", "GET"}, false), Method,
                    "Sets how to send the form data to the server.");
    AppendTextRow(page, "Name", FormName, "Specifies the name of the form.");
    AppendTextRow(page, "Target", Target, "The target attribute specifies where to open the action URL.");

    AppendCategoryRow(page, "Form Processor", "Properties related to the built-in PHP form processor.");
    AppendSwitchRow(page, "EnableFormProcessor", EnableFormProcessor,
                    "Specifies whether to enable the built-in form processor.");
    AppendTextRow(page, "EmailAddress", EmailAddress,
                  "The email address where the results of the form will be send to.");
    AppendTextRow(page, "EmailCC", EmailCC, "Specifies CC recipients.");
    AppendTextRow(page, "EmailBCC", EmailBCC, "Specifies BCC recipients.");
    AppendTextRow(page, "Subject", Subject, "The subject of the email message.");
    {
        const wxString label = wxGetTranslation("Message");
        AppendPropertyRow(page, new wxLongStringProperty(label, label, Message),
                          "A short message that will be added to submitted data.");
    }
    // The link rows get the document and the page item as plain pointers, in addition to the
    // current link text.
    WebFormLink(page, "SuccessPage", SuccessPage, Document, PageItem,
                "The page that the user will be redirected to after the data has been submitted.");
    WebFormLink(page, "ErrorPage", ErrorPage, Document, PageItem,
                "The page that the user will be redirected to if an error occurred while processing the data.");
    AppendSwitchRow(page, "UploadFilesToFolder", UploadFilesToFolder,
                    "If this option is enabled the built-in form processor will upload files to a folder on the "
                    "server instead of sending them as attachment via email.");
    AppendTextRow(page, "UploadFolder", UploadFolder,
                  "Specifies the folder on the server where files will be uploaded.");
    AppendTextRow(page, "UploadMaxFileSize", UploadMaxFileSize,
                  "Specifies the maximum file size which will be accepted by the upload script.");

    AppendCategoryRow(page, "Form Processor Advanced",
                      "Advanced Properties related to the built-in PHP form processor.");
    AppendSwitchRow(page, "AutoResponder", AutoResponder, "Specifies whether to enable auto responder functionality.");
    AppendTextRow(page, "AutoResponderFrom", AutoResponderFrom,
                  "Specifies the 'from' email address for the email message.");
    AppendTextRow(page, "AutoResponderMessage", AutoResponderMessage, "Specifies the body text for the email message.");
    AppendTextRow(page, "AutoResponderSubject", AutoResponderSubject, "Specifies the subject for the email message.");
    AppendSwitchRow(page, "Csv", Csv, "Specifies whether to write the form data to a .csv file.");
    {
        // The row is made without help text because its help consists of two separately translated
        // sentences joined by a line break, which is then set on the finished row.
        wxPGProperty* row = AppendTextRow(page, "CsvFileName", CsvFileName, nullptr);
        page->SetPropertyHelpString(row->GetName(), wxGetTranslation("Specifies the filename of the csv file.") + "\n"
                                                        + wxGetTranslation("Note: this file must exist and be writable!"));
    }
    AppendChoiceRow(page, "CsvSeparator", WebFormChoices({"comma", "semi-colon"}, false), CsvSeparator,
                    "Specifies the separator.");
    AppendSwitchRow(page, "MySQL", MySQL, "Specifies whether to write the form data in a MySQL database.");
    AppendTextRow(page, "MySQLDatabase", MySQLDatabase, "Specifies the MySQL database name");
    {
        // A secret: shown masked.
        wxPGProperty* row = AppendTextRow(page, "MySQLPassword", MySQLPassword, "Specifies the MySQL password.");
        page->SetPropertyAttribute(row, wxPG_STRING_PASSWORD, true);
    }
    AppendTextRow(page, "MySQLServer", MySQLServer, "Specifies the MySQL database server.");
    AppendTextRow(page, "MySQLTable", MySQLTable, "Specifies the MySQL table name.");
    AppendTextRow(page, "MySQLUserName", MySQLUserName, "Specifies the MySQL username.");

    // The trailing space keeps the category's name apart from that of the "WebStorage" switch
    // below it. Rows are looked up by name, so the two must differ. The "Events " category does
    // the same for the "Events" row.
    AppendCategoryRow(page, "WebStorage ", "Web Storage Properties");
    AppendSwitchRow(page, "WebStorage", WebStorage,
                    "Specifies whether to use web storage to store form values between sessions.");
    AppendChoiceRow(page, "WebStorageType", WebFormChoices({"Local storage", "Session storage"}, false), WebStorageType,
                    "Specifies the web storage type.");

    AppendCategoryRow(page, "Events ", "Events properties");
    {
        auto* events = new wxEventsProperty(wxGetTranslation("Events"), wxPG_LABEL);
        events->Document = Document;
        events->PageItem = PageItem;
        events->Object = this;
        events->ObjectType = 16011;
        AppendPropertyRow(page, events, "Trigger actions based on object events.");
        // The hint is set after the row has been appended, since the page can only set attributes
        // on a property it holds.
        page->SetPropertyAttribute(events, wxPG_ATTR_HINT, wxGetTranslation("(Collection)"));
    }

    ProperyInsertShadow(page);
    // Comes last because it finds the rows by name and passes over those it does not find. Called
    // earlier, it would leave the rows added afterwards in their default state.
    PropertyGridCleanup(page->GetGrid());
}

// Brings the visible and enabled state of the dependent rows in line with the form's fields. It
// works from the fields alone, so it can be run any number of times, and a field must be updated
// before the call.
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
    // One line for each dependent row: whether it is shown, then whether it can be edited.
    // Background mode 3, for example, shows BackgroundColor, GradientColor and GradientStyle,
    // while mode 4 shows GradientStyle and GradientName. With the processor off the mail rows
    // disappear, but AutoResponder, Csv and MySQL stay visible and greyed. Method, EncodingType
    // and Action work the other way round: they are greyed while the processor is on, because it
    // dictates their values.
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
        // Rows are named by their translated label, so the id has to be translated in the same way
        // as when the row was made.
        wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(rule.id));
        if (!row)
            continue;
        // HideProperty takes "hide" and not "show", hence the negation.
        grid->HideProperty(row, !rule.shown);
        grid->EnableProperty(row, rule.enabled);
    }
}

// Stores the edited row in the matching field. A row that the base object takes ends the call; the
// others run through the chain below and finally reach the shadow handler.
bool CWebForm::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    const wxString name = property->GetName();
    // For a wxVariant, the << operator reads the colour out of the variant into the variable on
    // its left.
    auto colour = [&]() {
        wxColour c;
        c << value;
        return c;
    };
    // Used after a change that other rows depend on. The field must already hold its new value,
    // because PropertyGridCleanup reads the fields. The focus is repaired afterwards, as hiding
    // rows can disturb it.
    auto cleanup = [&]() {
        if (wxPropertyGrid* grid = property->GetGrid())
            PropertyGridCleanup(grid);
        wxPGPropertyFixFocus(property);
    };

    bool modeChanged = false, imageChanged = false;
    if (ApplyBackgroundRow(*this, property, modeChanged, imageChanged))
    {
        // A new mode changes which background rows apply, while a new image makes the loaded copy
        // stale. The two are reported separately because one can change without the other.
        if (modeChanged)
            cleanup();
        if (imageChanged)
            FormBackgroundCache = wxImage();
    }
    else if (IsPropertyRow(name, "BorderColor"))
        BorderColor = colour();
    else if (IsPropertyRow(name, "BorderStyle"))
        BorderStyle = value.GetLong();
    else if (IsPropertyRow(name, "BorderWidth"))
        BorderWidth = value.GetLong();
    else if (IsPropertyRow(name, "BorderRadius"))
    {
        // A new radius also discards the existing box shadow, which a change of border colour,
        // style or width does not do.
        BorderRadius = value.GetLong();
        DestroyBoxShadow();
    }
    else if (IsPropertyRow(name, "Method"))
        Method = value.GetLong();
    else if (IsPropertyRow(name, "CsvSeparator"))
        CsvSeparator = value.GetLong();
    else if (IsPropertyRow(name, "WebStorageType"))
        WebStorageType = value.GetLong();
    else if (IsPropertyRow(name, "EnableFormProcessor"))
    {
        EnableFormProcessor = value.GetBool();
        if (EnableFormProcessor)
        {
            // The processor needs these three settings: the page itself as target, multipart
            // encoding so that uploaded files are sent along, and POST, which is 0. Whatever the
            // user had entered is overwritten.
            Action = WebFormSelfPostAction;
            EncodingType = "multipart/form-data";
            Method = 0;
        }
        else
        {
            // Switching the processor off does not bring back the earlier values. The action
            // becomes empty, the encoding becomes text/plain, and the method stays as it was.
            Action.clear();
            EncodingType = "text/plain";
        }
        // The three fields were changed behind the grid's back, so their rows are rewritten here;
        // otherwise they would go on showing the old values. The encoding row is set from text
        // because it is an editable choice, while the method row takes its number.
        if (wxPropertyGrid* grid = property->GetGrid())
        {
            if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("Method")))
                row->SetValue(long(Method));
            if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("EncodingType")))
                row->SetValueFromString(EncodingType);
            if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation("Action")))
                row->SetValue(Action);
            // The open editor is refreshed too, in case it shows one of the rows just rewritten.
            grid->RefreshEditor();
        }
        cleanup();
    }
    else if (IsPropertyRow(name, "UploadFilesToFolder"))
    {
        // Only two rows depend on this switch, so they are set directly and not through the whole
        // table. The condition must stay the same as in PropertyGridCleanup: with the processor on
        // and uploads off, both rows are hidden.
        UploadFilesToFolder = value.GetBool();
        if (wxPropertyGrid* grid = property->GetGrid())
            for (const char* id : {"UploadFolder", "UploadMaxFileSize"})
                if (wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(id)))
                    grid->HideProperty(row, !(EnableFormProcessor && UploadFilesToFolder));
    }
    else if (IsPropertyRow(name, "AutoResponder"))
    {
        // The three rows with the sender, message and subject appear or disappear with this
        // switch, so the table is applied again. The Csv and MySQL branches do so for their own
        // rows.
        AutoResponder = value.GetBool();
        cleanup();
    }
    else if (IsPropertyRow(name, "Csv"))
    {
        Csv = value.GetBool();
        cleanup();
    }
    else if (IsPropertyRow(name, "MySQL"))
    {
        MySQL = value.GetBool();
        cleanup();
    }
    else if (IsPropertyRow(name, "WebStorage"))
    {
        WebStorage = value.GetBool();
        cleanup();
    }
    else if (IsPropertyRow(name, "AcceptCharset"))
        AcceptCharset = EditableChoiceText(property);
    else if (IsPropertyRow(name, "EncodingType"))
        EncodingType = EditableChoiceText(property);
    else if (IsPropertyRow(name, "Action"))
        Action = value.GetString();
    else if (IsPropertyRow(name, "Name"))
    {
        FormName = value.GetString();
        // Spaces and hyphens become underscores, so "contact form-2" is stored as
        // "contact_form_2". Other characters are kept.
        FormName.Replace(" ", "_");
        FormName.Replace("-", "_");
    }
    else if (IsPropertyRow(name, "Target"))
        Target = value.GetString();
    else if (IsPropertyRow(name, "EmailAddress"))
        EmailAddress = value.GetString();
    else if (IsPropertyRow(name, "EmailCC"))
        EmailCC = value.GetString();
    else if (IsPropertyRow(name, "EmailBCC"))
        EmailBCC = value.GetString();
    else if (IsPropertyRow(name, "Subject"))
        Subject = value.GetString();
    else if (IsPropertyRow(name, "Message"))
        Message = value.GetString();
    else if (IsPropertyRow(name, "SuccessPage"))
        SuccessPage = value.GetString();
    else if (IsPropertyRow(name, "ErrorPage"))
        ErrorPage = value.GetString();
    else if (IsPropertyRow(name, "UploadFolder"))
        UploadFolder = value.GetString();
    else if (IsPropertyRow(name, "UploadMaxFileSize"))
        UploadMaxFileSize = value.GetString();
    else if (IsPropertyRow(name, "AutoResponderFrom"))
        AutoResponderFrom = value.GetString();
    else if (IsPropertyRow(name, "AutoResponderMessage"))
        AutoResponderMessage = value.GetString();
    else if (IsPropertyRow(name, "AutoResponderSubject"))
        AutoResponderSubject = value.GetString();
    else if (IsPropertyRow(name, "CsvFileName"))
        CsvFileName = value.GetString();
    else if (IsPropertyRow(name, "MySQLDatabase"))
        MySQLDatabase = value.GetString();
    else if (IsPropertyRow(name, "MySQLPassword"))
        MySQLPassword = value.GetString();
    else if (IsPropertyRow(name, "MySQLServer"))
        MySQLServer = value.GetString();
    else if (IsPropertyRow(name, "MySQLTable"))
        MySQLTable = value.GetString();
    else if (IsPropertyRow(name, "MySQLUserName"))
        MySQLUserName = value.GetString();
    else if (IsPropertyRow(name, "HiddenFields"))
        HiddenFields = value.GetArrayString();
    // Rows taken by the chain above arrive here too, so the result is the shadow handler's answer
    // and does not tell whether a branch matched.
    return PropertyApplyShadow(property);
}
