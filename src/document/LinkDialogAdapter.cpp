#include "document/LinkDialogAdapter.h"

wxLinkDialogAdapter::wxLinkDialogAdapter()
    : UrlOnly(false)
{
}
