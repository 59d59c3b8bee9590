#pragma once

class wxImageList;

// The icons of the object kinds, 16 x 16, at the indexes their classes'
// GetImageIndex reports (0, the page icon, for the root and plain objects).
// The caller owns the list.
wxImageList* CreateObjectsImageList();
