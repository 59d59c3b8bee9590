// The base answers to what the model asks of an object's own kind.
#include "document/ZelvanObject.h"

#include <atomic>

namespace
{
// Objects alive that show a master page, however they were made or copied.
std::atomic<int> g_masterPageObjects{0};
} // namespace

bool CZelvanObject::IsForm()
{
    return false;
}

bool CZelvanObject::RemoveObject(int)
{
    return false;
}

CZelvanPageItem* CZelvanObject::GetMasterPageItem()
{
    return nullptr;
}

int CZelvanObject::GetMasterPageID()
{
    return -1;
}

bool CZelvanObject::MasterPageUsesDiv(wxString&)
{
    return false;
}

bool CZelvanObject::AnyMasterPageObject()
{
    return g_masterPageObjects.load() > 0;
}

void CZelvanObject::CountMasterPageObject(int change)
{
    g_masterPageObjects += change;
}

wxString CZelvanObject::GetPlacedHtml(int)
{
    return wxString();
}

void CZelvanObject::GetOwnStyleClasses(wxArrayString&) {}

void CZelvanObject::UpdateStyleSheet(wxRichTextStyleSheet*) {}
void CZelvanObject::StyleSheetChanging() {}

void CZelvanObject::InitializePageItem() {}

wxString CZelvanObject::GetLinkAnchor() const
{
    return Name;
}

bool CZelvanObject::DrawsAllHandles()
{
    return false;
}

bool CZelvanObject::NeedsPhpPage()
{
    return false;
}
