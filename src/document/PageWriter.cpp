/*
 * Keeps one unowned writer pointer; Install replaces it and deletes nothing.
 */
#include "document/PageWriter.h"

namespace
{
CPageWriter* InstalledWriter = nullptr;
}

CPageWriter::~CPageWriter() = default;

CPageWriter* CPageWriter::Get()
{
    return InstalledWriter;
}

void CPageWriter::Install(CPageWriter* writer)
{
    InstalledWriter = writer;
}
