/*
 * Begins a path check run on construction and ends it on destruction.
 */
#include "foundation/PathCheckRun.h"

#include "foundation/SafePath.h"

CPathCheckRun::CPathCheckRun() { BeginPathCheckRun(); }

CPathCheckRun::~CPathCheckRun() { EndPathCheckRun(); }
