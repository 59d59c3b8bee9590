#include "objects/containers/WebEmbeddedPage.h"

#include "document/PageLinkFunctions.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebEmbeddedPage, CZelvanObject);

namespace
{
// Master pages may embed each other; a damaged or careless site can make
// them do so in a circle. Lookups through nested master pages stop here.
constexpr int MaxMasterPageDepth = 16;
int g_masterPageDepth = 0;

class DepthGuard
{
public:
    DepthGuard() { ++g_masterPageDepth; }
    ~DepthGuard() { --g_masterPageDepth; }
    bool TooDeep() const { return g_masterPageDepth > MaxMasterPageDepth; }
};

// Reads up to five characters as a decimal number: leading blanks, an
// optional sign, digits up to the first other character; no digits give 0.
int ReadPageNumber(const wxString& text)
{
    const wxString digits = text.Left(5);
    size_t i = 0;
    while (i < digits.length() && digits[i] == ' ')
        ++i;
    bool negative = false;
    if (i < digits.length() && (digits[i] == '-' || digits[i] == '+'))
    {
        negative = digits[i] == '-';
        ++i;
    }
    int value = 0;
    while (i < digits.length() && digits[i] >= '0' && digits[i] <= '9')
    {
        value = value * 10 + (digits[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}
} // namespace

CWebEmbeddedPage::CWebEmbeddedPage()
    : MasterPageIsLayer(true)
    , ResolvedPage(nullptr)
{
    HideOpacity = true;
    OuterHTMLOnly = true;
    HorizontalAlign = 0;
    VerticalAlign = 0;
}

CWebEmbeddedPage::CWebEmbeddedPage(const wxRect& rect)
    : CZelvanObject(rect)
    , MasterPageIsLayer(true)
    , ResolvedPage(nullptr)
{
    HideOpacity = true;
    OuterHTMLOnly = true;
    HorizontalAlign = 0;
    VerticalAlign = 0;
}

wxString CWebEmbeddedPage::GetName()
{
    return "MasterPage";
}

int CWebEmbeddedPage::GetImageIndex()
{
    return 35;
}

CZelvanPageItem* CWebEmbeddedPage::VerifyEmbeddedPageItem()
{
    if (ResolvedPage || PageReference.empty() || !Document)
        return ResolvedPage;
    const wxString prefix = "smartlink://page";
    const int found = PageReference.Find(prefix);
    CZelvanPageItem* item = nullptr;
    if (found != wxNOT_FOUND)
        item = Document->FindPageID(ReadPageNumber(PageReference.Mid(found + prefix.length())));
    else
        item = Document->FindPageName(PageReference);
    if (item == PageItem)
        item = nullptr;
    ResolvedPage = item;
    return ResolvedPage;
}

bool CWebEmbeddedPage::HasObject(const wxClassInfo* classInfo)
{
    DepthGuard guard;
    CZelvanPageItem* master = VerifyEmbeddedPageItem();
    if (!master || !classInfo || guard.TooDeep())
        return false;
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (!object)
            continue;
        if (object->IsKindOf(classInfo))
            return true;
        if (object->IsKindOf(wxCLASSINFO(CWebEmbeddedPage))
            && static_cast<CWebEmbeddedPage*>(object)->HasObject(classInfo))
            return true;
    }
    return false;
}

void CWebEmbeddedPage::GetStyleClasses(wxArrayString& classes)
{
    DepthGuard guard;
    CZelvanPageItem* master = VerifyEmbeddedPageItem();
    if (master && !guard.TooDeep())
        master->Page.GetStyleClasses(classes);
}

wxString CWebEmbeddedPage::GetPageHtml(int placement)
{
    DepthGuard guard;
    CZelvanPageItem* master = VerifyEmbeddedPageItem();
    if (!master || guard.TooDeep())
        return wxString();
    return master->Page.GetPageHtml(placement);
}

CZelvanPageItem* CWebEmbeddedPage::GetMasterPageItem()
{
    return VerifyEmbeddedPageItem();
}

int CWebEmbeddedPage::GetMasterPageID()
{
    int id = -1;
    if (!GetSmartLinkPageID(PageReference, id))
        return -1;
    return id;
}

bool CWebEmbeddedPage::MasterPageUsesDiv(wxString& name)
{
    return UseDivPrefix(name);
}

bool CWebEmbeddedPage::UseDivPrefix(wxString& name)
{
    CZelvanPageItem* master = VerifyEmbeddedPageItem();
    if (!master)
        return false;
    for (CZelvanObject* object : master->Page.Objects)
    {
        if (object && object->Name == name)
            return object->UseDIV();
    }
    return false;
}
