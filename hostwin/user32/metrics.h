// The platform's default metrics, which frames, captions and scroll bars
// are built from; GetSystemMetrics answers them.
#ifndef HOSTWIN_USER32_METRICS_H
#define HOSTWIN_USER32_METRICS_H

namespace hostwin::metrics {

constexpr int border = 1, dlgFrame = 3, frame = 4, edge = 2;
constexpr int caption = 19, smallCaption = 16, scroll = 17, menu = 19;
constexpr int captionBox = caption - 1; // SM_CXSIZE and SM_CYSIZE: a box on the caption
constexpr int drag = 4;                 // SM_CXDRAG and SM_CYDRAG

} // namespace hostwin::metrics

#endif
