// The image list dialog, opened from the row's button.

#include "extensions/ImagesProperty.h"

bool wxImagesProperty::EditImages(CZelvanDoc* /*doc*/, CZelvanPageItem* /*item*/, wxString& /*text*/)
{
    return false;
}
