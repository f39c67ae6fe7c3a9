// System metrics: the screen and the default frame sizes.
#include "user32/metrics.h"
#include "user32/wm.h"

using namespace hostwin;

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenWidth;
    case SM_CYSCREEN:
        return screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return metrics::scroll;
    case SM_CYCAPTION:
        return metrics::caption;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return metrics::border;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return metrics::dlgFrame;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return metrics::captionBox;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return metrics::frame;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return metrics::edge;
    case SM_CYSMCAPTION:
        return metrics::smallCaption;
    case SM_CYMENU:
        return metrics::menu;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return metrics::drag;
    default:
        return 0;
    }
}
