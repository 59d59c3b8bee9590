/*
 * Defines the hooks through which the canvas opens its dialogs. They are null by constant
 * initialisation, before any dynamic initialiser runs, so a hook assigned by another static
 * initialiser is not reset here. Callers must test each pointer before calling through it.
 */
#include "editor/CanvasDialogs.h"

bool (*CCanvasDialogs::EditRulerGuides)(wxWindow*, CArrayGuideLine&) = nullptr;
bool (*CCanvasDialogs::ArrangeObjects)(wxWindow*, CZelvanDoc*, CZelvanPageItem*, wxArrayInt&) = nullptr;
bool (*CCanvasDialogs::AskImageEffectValues)(wxWindow*, CEffect&, CWebImage&) = nullptr;
bool (*CCanvasDialogs::AskImageStencil)(wxWindow*, CWebImage&, wxString&) = nullptr;
bool (*CCanvasDialogs::EditImageWatermark)(wxWindow*, CWebImage&) = nullptr;
bool (*CCanvasDialogs::AskRowsOrColumns)(wxWindow*, bool&, int&, bool&) = nullptr;
bool (*CCanvasDialogs::AskLink)(wxWindow*, bool, CZelvanDoc*, CZelvanPageItem*, wxString&, wxString&,
                                wxString&) = nullptr;
bool (*CCanvasDialogs::AskHotSpot)(wxWindow*, CHotSpot&, bool, bool, CZelvanDoc*, CZelvanPageItem*) = nullptr;
bool (*CCanvasDialogs::ManageStyles)(wxWindow*, CZelvanDoc*) = nullptr;
