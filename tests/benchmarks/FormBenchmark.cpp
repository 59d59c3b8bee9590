// A form of 300 members: one paint of the form with its members on the
// canvas, and one fragment of the form (the members laid out inside it).
// Run under a display (xvfb-run), as the canvas benchmark is.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"

#include <benchmark/benchmark.h>

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <memory>

namespace
{
constexpr int FormBenchMembers = 300;

// An edit box that paints and writes as a simple field does.
class CFormBenchField : public CWebEditbox
{
public:
    explicit CFormBenchField(const wxRect& rect)
        : CWebEditbox(rect)
    {
    }
    void Draw(wxDC* dc) override
    {
        dc->SetPen(*wxBLACK_PEN);
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->DrawRectangle(Rect);
        dc->DrawText(Name, Rect.x + 2, Rect.y + 2);
    }
    wxString GetHTMLCode(bool) override
    {
        return "<input type=\"text\" id=\"" + Name + "\" name=\"" + Name + "\" value=\"\">";
    }
    wxString GetValidateHTML() override
    {
        return "   if (theForm." + Name + ".value == \"\") return false;\r\n";
    }
};

struct FormBenchPage
{
    FormBenchPage()
    {
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        form = new CWebForm(wxRect(10, 10, 1200, 1600));
        doc.Add(item, form);
        form->BorderWidth = 2;
        for (int i = 0; i < FormBenchMembers; ++i)
        {
            auto* field = new CFormBenchField(wxRect(20 + (i % 10) * 115, 20 + (i / 10) * 50, 110, 24));
            doc.Add(item, field);
            form->AddObject(field->ObjectID);
            field->ContainerID = form->ObjectID;
        }
    }
    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    CWebForm* form = nullptr;
};

void BM_FormPaintOf300Members(benchmark::State& state)
{
    FormBenchPage page;
    wxBitmap bitmap(1300, 1700);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        page.form->Draw(&dc);
}
BENCHMARK(BM_FormPaintOf300Members)->Unit(benchmark::kMillisecond);

void BM_FormFragmentOf300Members(benchmark::State& state)
{
    FormBenchPage page;
    size_t length = 0;
    for (auto _ : state)
    {
        CHtmlGenerator::ResetZIndex();
        length += page.form->GetHTMLCode(false).length();
    }
    benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_FormFragmentOf300Members)->Unit(benchmark::kMillisecond);

// The parts of a fragment on their own: the members' lookup by id, and
// the validation text.
void BM_FormMemberLookupOf300Members(benchmark::State& state)
{
    FormBenchPage page;
    for (auto _ : state)
        benchmark::DoNotOptimize(page.form->ResolveMembers().size());
}
BENCHMARK(BM_FormMemberLookupOf300Members)->Unit(benchmark::kMicrosecond);
} // namespace
