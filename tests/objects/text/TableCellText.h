#pragma once

// Table cells' text for the table tests, built paragraph by paragraph.

#include "objects/text/WebTableCell.h"
#include "objects/text/WebTextTestSupport.h"

#include <utility>
#include <vector>

namespace text_test
{
// The cell's text replaced by plain paragraphs, one a line; a line marked
// as listed is an item of a list with circle bullets, indented 60.
inline void SetCellLines(CWebTableCell* cell, const std::vector<std::pair<const char*, bool>>& lines)
{
    cell->Buffer().Clear();
    cell->Buffer().SetBasicStyle(Plain());
    wxRichTextAttr item;
    item.SetLeftIndent(60, 60);
    item.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    item.SetBulletName("standard/circle");
    for (const auto& [text, listed] : lines)
        AddParagraph(cell->Buffer(), {{text, Plain()}}, listed ? item : wxRichTextAttr());
}
} // namespace text_test
