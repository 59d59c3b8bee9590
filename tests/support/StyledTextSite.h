#pragma once

// A site of texts whose runs have styles of their own, made as the program
// makes texts: shared by the record tests and the styled-site benchmark.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Style.h"
#include "objects/text/WebText.h"

#include <wx/richtext/richtextstyles.h>

#include <string>
#include <vector>

// A text's words, about 150 characters, drawn by its place through word.
inline std::vector<wxString> StyledTextSiteWords(int page, int index, const char* (*word)(unsigned))
{
    unsigned state = static_cast<unsigned>(page) * 7919u + static_cast<unsigned>(index) * 104729u + 7u;
    std::vector<wxString> chosen;
    size_t length = 0;
    while (length < 150)
    {
        state = state * 1103515245u + 12345u;
        chosen.emplace_back(word(state >> 16));
        length += chosen.back().length() + 1;
    }
    return chosen;
}

// The site saved as "styled site.zlv" in the folder (its path; empty when
// the save fails): pages of texts made as the program makes them (the basic
// style every text gets, the words inserted), then words 2 to 4, 7 to 8 and
// 11 to 12 given one of six looks by the text's place (bold, italic, a
// colour, a size, a link to the next page, the site's character style
// "Note"), every other text's end from word 14 in another face, and with
// ownColours words 5 to 6 in a colour no other text has.
inline std::string SaveStyledTextSite(const std::string& folder, int pages, int textsPerPage, bool ownColours,
                                      const char* (*word)(unsigned))
{
    CZelvanDoc doc;
    CStyle note;
    note.Name = "Note";
    note.Bold = "true";
    doc.Styles.Add(note);
    wxRichTextAttr noteLook;
    noteLook.SetFontWeight(wxFONTWEIGHT_BOLD);
    noteLook.SetTextColour(wxColour(0, 100, 0));
    auto* definition = new wxRichTextCharacterStyleDefinition("Note");
    definition->SetStyle(noteLook);
    doc.StyleSheet.AddCharacterStyle(definition);
    for (int p = 0; p < pages; ++p)
    {
        wxString name = wxString::Format("page%d", p + 1);
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        for (int i = 0; i < textsPerPage; ++i)
        {
            auto* text = new CWebText(wxRect(10, 10 + i * 50, 600, 46));
            doc.Add(item, text);
            const std::vector<wxString> words = StyledTextSiteWords(p, i, word);
            wxString joined;
            std::vector<long> starts;
            for (const wxString& each : words)
            {
                if (!joined.empty())
                    joined += ' ';
                starts.push_back(static_cast<long>(joined.length()));
                joined += each;
            }
            joined += '.';
            text->SetInitialText(joined, &doc, item);
            const int look = (p * textsPerPage + i) % 6;
            const auto style = [&](size_t first, size_t last, int kind) {
                if (last >= words.size())
                    return;
                const wxRichTextRange range(starts[first], starts[last] + static_cast<long>(words[last].length()));
                wxRichTextAttr a;
                switch (kind % 6)
                {
                case 0: a.SetFontWeight(wxFONTWEIGHT_BOLD); break;
                case 1: a.SetFontStyle(wxFONTSTYLE_ITALIC); break;
                case 2: a.SetTextColour(wxColour(200, 30, 40)); break;
                case 3: a.SetFontSize(16); break;
                case 4:
                    a.SetURL(wxString::Format("page%d.html", (p + 1) % pages + 1));
                    a.SetTextColour(*wxBLUE);
                    a.SetFontUnderlined(true);
                    break;
                default:
                    a.SetCharacterStyleName("Note");
                    a.SetFontWeight(wxFONTWEIGHT_BOLD);
                    a.SetTextColour(wxColour(0, 100, 0));
                    break;
                }
                text->Buffer().SetStyle(range, a);
            };
            style(2, 4, look);
            style(7, 8, look + 1);
            style(11, 12, look + 3);
            if (ownColours)
            {
                wxRichTextAttr colour;
                colour.SetTextColour(wxColour(static_cast<unsigned char>(p * 4), static_cast<unsigned char>(i * 20), 90));
                text->Buffer().SetStyle(wxRichTextRange(starts[5], starts[6] + static_cast<long>(words[6].length())),
                                        colour);
            }
            if (look % 2 == 0)
            {
                wxRichTextAttr face;
                face.SetFontFaceName("Times New Roman");
                text->Buffer().SetStyle(wxRichTextRange(starts[14 % words.size()], static_cast<long>(joined.length())),
                                        face);
            }
        }
    }
    const std::string path = folder + "/styled site.zlv";
    return doc.DoSaveDocument(path) ? path : std::string();
}
