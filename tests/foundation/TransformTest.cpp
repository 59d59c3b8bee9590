/*
 * Checks the 3x2 float matrix of CTransform and the integer points it produces. Some tests build
 * the matrix through Rotate and Scale; others overwrite m_matrix with memcpy, so that scaling and
 * rounding can be checked on chosen numbers without any rotation error. Results are read back as
 * raw matrix elements or through TransformPoint. Angles are whole tenths of a degree, so 900 is a
 * quarter turn.
 */
#include "foundation/Transform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Rows 0 and 1 hold the factors for x and y, row 2 the offset. Exact equality works without a
// tolerance because the expected values used here can all be represented exactly in float.
void ExpectMatrix(const CTransform& t, const float (&expected)[3][2])
{
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(t.m_matrix[row][col], expected[row][col]) << "row " << row << ", column " << col;
    }
}

const float kIdentity[3][2] = {{1, 0}, {0, 1}, {0, 0}};
} // namespace

TEST(Transform, StartsAsIdentity)
{
    CTransform t;
    ExpectMatrix(t, kIdentity);
    EXPECT_EQ(t.TransformPoint(wxPoint(-7, 12)), wxPoint(-7, 12));
}

TEST(Transform, CreatedByClassName)
{
    wxClassInfo* info = wxClassInfo::FindClass("CTransform");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(wxString(info->GetClassName()), "CTransform");
    EXPECT_EQ(wxString(info->GetBaseClassName1()), "wxObject");
    // IsDynamic holds only for a class whose class info carries a creating function, which
    // wxCreateDynamicObject below depends on.
    EXPECT_TRUE(info->IsDynamic());

    std::unique_ptr<wxObject> object(wxCreateDynamicObject("CTransform"));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(CTransform)));
    CTransform* t = wxDynamicCast(object.get(), CTransform);
    ASSERT_NE(t, nullptr);
    ExpectMatrix(*t, kIdentity);
    EXPECT_EQ(wxString(t->GetClassInfo()->GetClassName()), "CTransform");
}

TEST(Transform, CopyCopiesTheMatrix)
{
    CTransform a;
    a.Rotate(300);
    a.Scale(2, 3);
    CTransform b(a);
    EXPECT_EQ(std::memcmp(a.m_matrix, b.m_matrix, sizeof(a.m_matrix)), 0);
    CTransform c;
    c = a;
    EXPECT_EQ(std::memcmp(a.m_matrix, c.m_matrix, sizeof(a.m_matrix)), 0);
    // Scaling the copy must not reach back into a, so each object has to hold a matrix of its own.
    b.Scale(5, 5);
    EXPECT_NE(std::memcmp(a.m_matrix, b.m_matrix, sizeof(a.m_matrix)), 0);
}

TEST(Transform, Scale)
{
    CTransform t;
    t.Rotate(300);
    float before[3][2];
    std::memcpy(before, t.m_matrix, sizeof(before));
    // memcmp is stricter than ==: even a 0 that became -0 would fail here.
    t.Scale(1, 1);
    EXPECT_EQ(std::memcmp(before, t.m_matrix, sizeof(before)), 0);

    CTransform s;
    const float start[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    std::memcpy(s.m_matrix, start, sizeof(start));
    // Scaling comes after what the matrix already does, so the offset row is scaled as well:
    // column 0 doubles and column 1 halves, taking {5, 6} to {10, 3}.
    s.Scale(2, 0.5f);
    const float scaled[3][2] = {{2, 1}, {6, 2}, {10, 3}};
    ExpectMatrix(s, scaled);
    // One factor of 1 is still a scale.
    s.Scale(1, 4);
    const float scaledAgain[3][2] = {{2, 4}, {6, 8}, {10, 12}};
    ExpectMatrix(s, scaledAgain);
}

TEST(Transform, RotateQuarterTurns)
{
    struct Case
    {
        int tenths;
        wxPoint in;
        wxPoint out;
    };
    // A positive angle takes the x axis onto the y axis. At 450 the point (100, 0) lands on 70.7
    // in both coordinates, which rounds to 71.
    const std::vector<Case> cases = {
        {900, {1, 0}, {0, 1}},
        {900, {0, 1}, {-1, 0}},
        {-900, {1, 0}, {0, -1}},
        {1800, {10, 3}, {-10, -3}},
        {2700, {1, 0}, {0, -1}},
        {0, {10, 3}, {10, 3}},
        {450, {100, 0}, {71, 71}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tenths);
        CTransform t;
        t.Rotate(c.tenths);
        EXPECT_EQ(t.TransformPoint(c.in), c.out);
    }
}

TEST(Transform, RotateUsesSinglePrecisionDegreeFactor)
{
    // With the shortened factor 0.01745328 a quarter turn falls short of pi/2
    // by about 1.1e-6 radians, which shows at a million pixels.
    CTransform t;
    t.Rotate(900);
    // The product is formed in float and only then widened for cos and sin. Computing it in double
    // could change the last bits and break the exact comparison.
    const float radians = 90.0f * 0.01745328f;
    EXPECT_EQ(t.m_matrix[0][0], static_cast<float>(std::cos(static_cast<double>(radians))));
    EXPECT_EQ(t.m_matrix[0][1], static_cast<float>(std::sin(static_cast<double>(radians))));
    // The cosine is about 1.1e-6, so x becomes 1.1 and rounds to 1; an exact quarter turn would
    // give 0.
    EXPECT_EQ(t.TransformPoint(wxPoint(1000000, 0)), wxPoint(1, 1000000));
}

TEST(Transform, RotateAboutCentre)
{
    struct Case
    {
        int tenths;
        float cx, cy;
        wxSize size;
        wxPoint in;
        wxPoint out;
    };
    // In the 200x100 box, (200, 50) lies (100, 0) from the centre. The turn makes that (0, 100),
    // the side ratio 100/200 shrinks it to (0, 50), and the result is (100, 100).
    const std::vector<Case> cases = {
        // Square: a plain turn about the centre.
        {900, 100, 100, {1, 1}, {110, 100}, {100, 110}},
        {1800, 100, 100, {50, 50}, {110, 105}, {90, 95}},
        // Wide box: the ends of the inscribed ellipse's axes map onto each other.
        {900, 100, 50, {200, 100}, {200, 50}, {100, 100}},
        {900, 100, 50, {200, 100}, {100, 0}, {200, 50}},
        {1800, 100, 50, {200, 100}, {200, 50}, {0, 50}},
        // Tall box.
        {900, 50, 100, {100, 200}, {50, 0}, {100, 100}},
        {900, 50, 100, {100, 200}, {100, 100}, {50, 200}},
        // A box with a zero side turns unscaled.
        {900, 100, 100, {0, 10}, {110, 100}, {100, 110}},
        {900, 100, 100, {10, 0}, {110, 100}, {100, 110}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tenths << " about (" << c.cx << ", " << c.cy << ") size "
                                        << c.size.x << "x" << c.size.y);
        CTransform t;
        t.Rotate(c.tenths, c.cx, c.cy, c.size);
        EXPECT_EQ(t.TransformPoint(c.in), c.out);
        // A zero side leaves no usable side ratio, so the elements are also checked for infinity
        // and NaN.
        for (const auto& row : t.m_matrix)
        {
            EXPECT_TRUE(std::isfinite(row[0]));
            EXPECT_TRUE(std::isfinite(row[1]));
        }
    }
}

TEST(Transform, TransformPointRoundsHalvesAwayFromZero)
{
    CTransform t;
    // Halving odd numbers gives exact halves: (5, -5) becomes (2.5, -2.5) and must round to (3,
    // -3), where rounding to even would give (2, -2).
    const float half[3][2] = {{0.5f, 0}, {0, 0.5f}, {0, 0}};
    std::memcpy(t.m_matrix, half, sizeof(half));
    struct Case
    {
        wxPoint in;
        wxPoint out;
    };
    const std::vector<Case> cases = {
        {{1, -1}, {1, -1}}, {{3, -3}, {2, -2}}, {{5, -5}, {3, -3}},
        {{0, 0}, {0, 0}},   {{4, -4}, {2, -2}}, {{-7, 7}, {-4, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y);
        EXPECT_EQ(t.TransformPoint(c.in), c.out);
    }

    // Offsets and the c/b terms take part.
    const float general[3][2] = {{1, 0.25f}, {0.5f, 1}, {0.25f, -0.25f}};
    std::memcpy(t.m_matrix, general, sizeof(general));
    // x' = 2 + 0.5*1 + 0.25 = 2.75, y' = 0.25*2 + 1 - 0.25 = 1.25
    EXPECT_EQ(t.TransformPoint(wxPoint(2, 1)), wxPoint(3, 1));

    // Values beyond the int range saturate.
    const float huge[3][2] = {{1e20f, 0}, {0, -1e20f}, {0, 0}};
    // Converting a float this large straight to int is undefined in C++, so the result has to be
    // clamped first.
    std::memcpy(t.m_matrix, huge, sizeof(huge));
    EXPECT_EQ(t.TransformPoint(wxPoint(1, 1)), wxPoint(INT_MAX, INT_MIN));
}
