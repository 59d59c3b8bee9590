/*
 * Answers icon requests by comparing the id with fixed names and handing the matching embedded PNG
 * to LoadFromResource; the client and the wanted size are ignored.
 */
#include "app/wxZelvanArtProvider.h"

#include "dialogs/wxZelvanArtProviderIcons.h"
#include "foundation/BitmapFunctions.h"

wxBitmap wxZelvanArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize&)
{
    // Here sizeof gives the length of the data only because folder_png is an array, not a pointer.
    if (id == "wxART_FOLDER")
        return LoadFromResource(folder_png, sizeof(folder_png));
    if (id == "wxART_NORMAL_FILE")
        return LoadFromResource(item_png, sizeof(item_png));
    if (id == "wxART_EXECUTABLE_FILE")
        return LoadFromResource(item_link_png, sizeof(item_link_png));
    // The help ids stand for the pages and folders not published.
    if (id == "wxART_HELP_FOLDER")
        return LoadFromResource(nopublish_png, sizeof(nopublish_png));
    if (id == "wxART_HELP_PAGE")
        return LoadFromResource(nopublish_folder_png, sizeof(nopublish_folder_png));
    return wxNullBitmap;
}
