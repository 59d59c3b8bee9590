/*
 * Both hooks start as null, so callers must test them first.
 */
#include "foundation/ArchiveDocumentHooks.h"

int (*CArchiveDocumentHooks::BodyVersion)(const CZelvanDoc& document) = nullptr;
bool (*CArchiveDocumentHooks::SerializeFileName)(CZelvanDoc& document, wxSerialize& archive, wxString& path) = nullptr;
