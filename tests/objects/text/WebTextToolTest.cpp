// The text tool on a page canvas: a drag makes a text object filled with
// the application's default text in the page's font; a plain click makes
// none.

#include "editor/ToolTestSupport.h"

#include "objects/text/WebText.h"

namespace
{
class WebTextTool : public ToolTest
{
protected:
    std::vector<CZelvanObject*> Objects() { return {m_item->Page.Objects.begin(), m_item->Page.Objects.end()}; }
};
} // namespace

TEST_F(WebTextTool, ADragMakesATextWithTheDefaultText)
{
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    m_item->Page.FontName = "Liberation Sans";
    m_item->Page.FontSize = 11;
    CBaseTool::g_toolType = 16002;
    Drag({40, 50}, {239, 99});
    const std::vector<CZelvanObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 1u);
    auto* text = wxDynamicCast(objects[0], CWebText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Rect, wxRect(40, 50, 200, 50));
    EXPECT_EQ(text->Buffer().GetText(), app->m_strDefaultText);
    EXPECT_EQ(text->View, &m_view);
    EXPECT_EQ(text->Name, "Text1");
    EXPECT_FALSE(text->InPlaceEditing);
    EXPECT_EQ(text->Buffer().GetStyleSheet(), &m_doc.StyleSheet);
    EXPECT_EQ(text->Buffer().GetBasicStyle().GetFontFaceName(), "Liberation Sans");
    EXPECT_EQ(text->Buffer().GetBasicStyle().GetFontSize(), 11);
    EXPECT_EQ(Selection(), objects);

    // A click without a drag places nothing.
    CBaseTool::g_toolType = 16002;
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(Objects().size(), 1u);
    CBaseTool::g_toolType = SelectToolID;
}
