#pragma once

#include <gtest/gtest.h>
#include <wx/wx.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
