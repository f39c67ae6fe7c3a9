// Dialog base units. The host draws no text, so the widths and heights are
// Wine's: measured under the project's Wine set-up (Wine 8, its own fonts)
// by making a dialog with each font and asking MapDialogRect for 4 by 8
// dialog units. Wine maps "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma" and
// "System" to its Tahoma and every other face to one fallback font.
#include "user32/dialog.h"
#include "user32/wm.h"

#include <strings.h>

#include <cstdlib>
#include <iterator>

namespace hostwin {
namespace {

// Base units (average width, height) for 1 to 32 points.
struct Units {
    short cx, cy;
};
using SizeTable = Units[32];

constexpr SizeTable tahomaNormal = {
    {1, 1},   {2, 4},   {2, 5},   {3, 6},   {4, 8},   {4, 10},  {5, 11},  {6, 13},
    {7, 14},  {7, 16},  {8, 18},  {9, 19},  {10, 21}, {10, 23}, {11, 24}, {12, 25},
    {13, 28}, {14, 29}, {14, 30}, {15, 33}, {16, 34}, {16, 35}, {17, 37}, {18, 39},
    {18, 40}, {19, 42}, {20, 43}, {20, 45}, {21, 47}, {22, 48}, {23, 49}, {24, 52}};
constexpr SizeTable tahomaBold = {
    {1, 1},   {2, 4},   {3, 5},   {3, 6},   {4, 8},   {5, 10},  {6, 11},  {7, 13},
    {8, 14},  {8, 16},  {9, 18},  {10, 19}, {11, 21}, {12, 23}, {13, 24}, {13, 25},
    {15, 28}, {15, 29}, {16, 30}, {17, 33}, {18, 34}, {18, 35}, {20, 37}, {20, 39},
    {21, 40}, {22, 42}, {23, 43}, {23, 45}, {25, 47}, {25, 48}, {26, 49}, {27, 52}};
constexpr SizeTable fallbackNormal = {
    {1, 1},   {2, 4},   {2, 5},   {3, 6},   {4, 8},   {5, 9},   {6, 10},  {7, 13},
    {7, 14},  {8, 15},  {9, 18},  {10, 19}, {11, 20}, {12, 22}, {12, 24}, {13, 24},
    {14, 26}, {15, 28}, {15, 29}, {17, 31}, {17, 33}, {18, 34}, {19, 36}, {20, 38},
    {20, 39}, {22, 40}, {22, 41}, {23, 43}, {24, 45}, {25, 46}, {25, 48}, {26, 50}};
constexpr SizeTable fallbackBold = {
    {1, 1},   {2, 4},   {3, 5},   {4, 6},   {5, 8},   {6, 9},   {6, 10},  {8, 13},
    {8, 14},  {9, 15},  {11, 18}, {11, 19}, {12, 20}, {13, 22}, {14, 24}, {15, 24},
    {16, 26}, {17, 28}, {17, 29}, {19, 31}, {20, 33}, {20, 34}, {22, 36}, {22, 38},
    {23, 39}, {24, 40}, {25, 41}, {26, 43}, {27, 45}, {28, 46}, {29, 48}, {30, 50}};

// The system font's, as GetDialogBaseUnits answers under Wine.
constexpr SIZE systemUnits = {7, 16};

// A weight from 600 (semi-bold) up picks the bold face.
constexpr int boldWeight = 600;

const char* const tahomaFaces[] = {"MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "System"};

bool isTahoma(const char* face) {
    for (const char* f : tahomaFaces)
        if (strcasecmp(face, f) == 0) return true;
    return false;
}

} // namespace

int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long product = static_cast<long long>(a) * b;
    bool negative = (product < 0) != (c < 0);
    long long magnitude = (std::llabs(product) + std::llabs(static_cast<long long>(c)) / 2) /
                          std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

SIZE systemBaseUnits() {
    return systemUnits;
}

SIZE fontBaseUnits(const char* face, int points, int weight) {
    if (points <= 0) return systemUnits;
    bool bold = weight >= boldWeight;
    const SizeTable& table = isTahoma(face ? face : "") ? (bold ? tahomaBold : tahomaNormal)
                                                        : (bold ? fallbackBold : fallbackNormal);
    constexpr int largest = static_cast<int>(std::size(tahomaNormal));
    if (points <= largest) return {table[points - 1].cx, table[points - 1].cy};
    // Beyond the measured sizes the units grow with the size.
    const Units& top = table[largest - 1];
    return {mulDiv(top.cx, points, largest), mulDiv(top.cy, points, largest)};
}

} // namespace hostwin

using namespace hostwin;

LONG WINAPI GetDialogBaseUnits(void) {
    return MAKELONG(systemUnits.cx, systemUnits.cy);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    if (!withWindow(dialog, false, [](Window&) { return true; })) return FALSE;
    auto state = dialogState(dialog);
    if (!state || !rect) return FALSE;
    SIZE b = state->base;
    rect->left = mulDiv(rect->left, b.cx, 4);
    rect->right = mulDiv(rect->right, b.cx, 4);
    rect->top = mulDiv(rect->top, b.cy, 8);
    rect->bottom = mulDiv(rect->bottom, b.cy, 8);
    return TRUE;
}
