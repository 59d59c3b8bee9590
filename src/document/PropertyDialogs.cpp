#include "document/PropertyDialogs.h"

bool (*CPropertyDialogs::EditComboboxItems)(wxArrayString&) = nullptr;
bool (*CPropertyDialogs::EditEvents)(CArrayOfEvents&, CZelvanDoc*, CZelvanPageItem*, int) = nullptr;
bool (*CPropertyDialogs::EditLink)(wxString&, bool) = nullptr;
bool (*CPropertyDialogs::SelectPage)(CZelvanDoc*, CZelvanPageItem*, CZelvanPageItem*&) = nullptr;
bool (*CPropertyDialogs::EditValidation)(Validation, CZelvanObject&, CZelvanDoc*, CZelvanPageItem*) = nullptr;
bool (*CPropertyDialogs::RunFormWizard)(CZelvanObject&) = nullptr;
bool (*CPropertyDialogs::EditObjectHtml)(ObjectHtml&) = nullptr;
