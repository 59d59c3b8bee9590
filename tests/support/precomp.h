#pragma once

// Headers most test files include; compiled once for every test program.
// (A header that reads a test program's own definitions, such as
// ORVELLE_TEST_DATA_DIR, stays out.)
#include <gtest/gtest.h>
#include <wx/wx.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ZelvanApp.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/wxSerialize.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"
