// Toolkit headers that nearly every file includes; compiled once.
#pragma once

#include <wx/wx.h>
#include <wx/stream.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
#include <wx/dynarray.h>
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/tokenzr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
