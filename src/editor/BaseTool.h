#pragma once

#include <vector>

// Tool ids: 16000 the select tool, 16001 to 16075 the object kinds, 18000
// plus n the object of installed extension n.
using ToolType = int;

// A mouse tool of the page canvas. Each tool is one static object that adds
// itself to the registry while it is constructed; the current tool is the
// one whose id equals g_toolType.
class CBaseTool
{
public:
    explicit CBaseTool(ToolType type);

    // The registered tool of that id, or null.
    static CBaseTool* FindTool(ToolType type);

    // True only for the rotate tool.
    virtual bool IsModeRotate();

    ToolType m_toolType;

    // The current tool type.
    static ToolType g_toolType;

private:
    static std::vector<CBaseTool*>& Tools();
};
