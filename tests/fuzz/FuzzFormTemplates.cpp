// Fuzz target: the form wizard's template file. Each input is read as UTF-8
// text (Latin-1 when it is not valid UTF-8); control bytes that are not line
// ends stand for pieces of the file's elements, so that one changed byte
// opens or closes a template, a control or a country list. Every template is
// applied to a form: its rows stay within the bounds, each holds an object,
// and every combo box item reads back as three fields.
#include "FuzzSupport.h"

#include "foundation/StringFunctions.h"
#include "objects/forms/FormTemplateFile.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebForm.h"

#include <wx/image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using fuzz::Require;

const char* FormTemplatesFuzzPiece(uint8_t byte)
{
    switch (byte)
    {
    case 0x01: return "<FORM_TEMPLATE title=\"T\" name=\"f\" action=\"&lt;?php ?&gt;\" method=\"POST\">";
    case 0x02: return "</FORM_TEMPLATE>";
    case 0x03: return "<FORM_CONTROL type=\"COMBOBOX\" label=\"C\" name=\"c\">";
    case 0x04: return "</FORM_CONTROL>";
    case 0x05: return "<SELECT_COUNTRY/>";
    case 0x06: return "<SELECT_OPTION name=\"a|b\\\" value=\"v|\" selected=\"true\"/>";
    case 0x07: return "<FORM_CONTROL type=\"";
    case 0x08: return "\" label=\"L\" name=\"n\" value=\"v\" selected=\"true\"/>";
    case 0x0B: return "EDITBOX";
    case 0x0C: return "HIDDEN";
    case 0x0E: return "LABEL";
    case 0x0F: return "radiobutton";
    case 0x10: return "SUBMITBUTTON";
    case 0x11: return "<FORM_PREVIEW>";
    case 0x12: return "</FORM_PREVIEW>";
    case 0x13: return "<FORM_PROCESSING_CODE>";
    case 0x14: return "</FORM_PROCESSING_CODE>";
    case 0x15: return "PD9waHAgZWNobyAxOyA/Pg==";
    case 0x16: return "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";
    case 0x17: return "&amp;";
    case 0x18: return "&#xFFFF;";
    case 0x19: return "<!-- x -->";
    case 0x1A: return "<?xml version=\"1.0\"?>";
    case 0x1B: return "<T>";
    case 0x1C: return "</T>";
    case 0x1D: return "\t";
    case 0x1E: return "TEXTAREA";
    case 0x1F: return "\xC3\xA9";
    default: return nullptr;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit();
    CFormTemplateFile file;
    file.Parse(fuzz::PieceText(data, size, FormTemplatesFuzzPiece));
    const wxArrayString titles = file.GetTitles();
    Require(titles.GetCount() <= CFormTemplateFile::MaxTemplates, "too many templates");
    for (const wxString& title : titles)
    {
        wxImage preview;
        if (file.GetPreview(title, preview))
            Require(preview.IsOk(), "a preview that is no picture");
        CWebForm form(wxRect(0, 0, 100, 100));
        std::vector<CFormControlRow> rows;
        wxString code;
        Require(file.Apply(title, form, rows, code), "a listed title is not found");
        Require(rows.size() <= CFormTemplateFile::MaxRows, "too many rows");
        for (CFormControlRow& row : rows)
        {
            Require(row.Object != nullptr && !row.TypeName.empty(), "a row without its object");
            Require(row.Label.length() <= CFormTemplateFile::MaxLabelLength, "a label over the bound");
            if (const auto* combo = wxDynamicCast(row.Object, CWebCombobox))
            {
                Require(combo->items.GetCount() <= CFormTemplateFile::MaxComboItems, "too many items");
                for (const wxString& item : combo->items)
                {
                    Require(CountItemFields(item) == 3, "an item that is not three fields");
                    const wxString selected = SplitText(item, 2);
                    Require(selected == "Yes" || selected == "No", "an item's selection is neither Yes nor No");
                }
            }
            row.DeleteObject();
        }
    }
    return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    return fuzz::PieceSeeds(
        {
            "\x1b\x01\x07\x0b\x08\x03\x06\x05\x04\x07\x0c\x08\x02\x1c",
            "\x1a\x1b\x01\x11\x16\x12\x13\x15\x14\x07\x0f\x08\x07\x10\x08\x02\x01\x07\x0e\x08\x02\x1c",
            "<T><FORM_TEMPLATE title=\"A &amp; B\"><FORM_CONTROL type=\"editbox\" label=\"x\"></FORM_CONTROL>"
            "</FORM_TEMPLATE></T>",
        },
        FormTemplatesFuzzPiece);
}
