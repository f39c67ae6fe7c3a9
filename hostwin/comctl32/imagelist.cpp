// Image lists: equally sized images cut from bitmaps, kept as the list's own
// copy of the pixels. Nothing is drawn on the host, so a mask bitmap is
// accepted and not used, as the platform accepts any handle there.
#include "gdi32/gdi.h"
#include "gdi32/handle_table.h"

#include <commctrl.h>
#include <hostwin/hostwin.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

struct ImageList {
    ImageList(int width, int height) : cx(width), cy(height) {}

    const int cx;
    const int cy;
    std::mutex mutex; // guards what follows
    int count = 0;
    std::vector<uint32_t> pixels; // count images of cx * cy, rows top to bottom
};

hostwin::HandleTable<ImageList>& lists() {
    static hostwin::HandleTable<ImageList> table(0x00150000, 8);
    return table;
}

std::shared_ptr<ImageList> find(HIMAGELIST list) {
    return lists().find(reinterpret_cast<uintptr_t>(list));
}

} // namespace

// The initial size and growth are only hints here: storage grows as images
// are added. Images whose pixels could not be counted in an int are refused.
HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT, int, int) {
    if (cx <= 0 || cy <= 0) return nullptr;
    if (int64_t(cx) * cy * 4 > INT_MAX) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto list = std::make_shared<ImageList>(cx, cy);
    return reinterpret_cast<HIMAGELIST>(lists().add(std::move(list)));
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST list) {
    return lists().remove(reinterpret_cast<uintptr_t>(list)) ? TRUE : FALSE;
}

// One image per whole cx columns of the bitmap, left to right; rows past the
// bitmap's height are black. As on the platform, a bitmap narrower than one
// image adds nothing and still answers the index the next image would get.
int WINAPI ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP) {
    auto list = find(handle);
    auto bitmap = hostwin::findBitmap(image);
    if (!list || !bitmap) return -1;

    std::lock_guard<std::mutex> lock(list->mutex);
    const int first = list->count;
    const int added = bitmap->width / list->cx;
    if (added == 0) return first;
    if (added > INT_MAX - first) return -1;

    const size_t imageSize = size_t(list->cx) * size_t(list->cy);
    try {
        list->pixels.resize((size_t(first) + size_t(added)) * imageSize);
    } catch (const std::exception&) { // out of memory
        return -1;
    }
    const int rows = std::min(list->cy, bitmap->height);
    for (int i = 0; i < added; ++i) {
        uint32_t* target = &list->pixels[(size_t(first) + size_t(i)) * imageSize];
        for (int y = 0; y < rows; ++y) {
            const uint32_t* source =
                &bitmap->pixels[size_t(y) * size_t(bitmap->width) + size_t(i) * size_t(list->cx)];
            std::copy(source, source + list->cx, target + size_t(y) * size_t(list->cx));
        }
    }
    list->count += added;
    return first;
}

// The mask colour is accepted and not used, as the mask bitmap is not.
int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF) {
    return ImageList_Add(list, image, nullptr);
}

// As Wine: images as wide as cx (0: as wide as the bitmap is high) and as
// high as the bitmap, one per whole cx columns of it.
HIMAGELIST WINAPI ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int grow,
                                       COLORREF mask, UINT type, UINT flags) {
    if (type != IMAGE_BITMAP) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    HBITMAP loaded = static_cast<HBITMAP>(LoadImageA(module, name, type, 0, 0, flags));
    auto bitmap = hostwin::findBitmap(loaded);
    if (!bitmap) return nullptr;
    if (cx == 0) cx = bitmap->height;
    HIMAGELIST list =
        cx > 0 ? ImageList_Create(cx, bitmap->height, mask != CLR_NONE ? ILC_MASK : ILC_COLOR,
                                  bitmap->width / cx, grow)
               : nullptr;
    if (list) ImageList_AddMasked(list, loaded, mask);
    DeleteObject(loaded);
    return list;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST handle) {
    auto list = find(handle);
    if (!list) return 0;
    std::lock_guard<std::mutex> lock(list->mutex);
    return list->count;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
    auto list = find(handle);
    if (!list || !cx || !cy) return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

size_t hostwin_live_image_lists(void) {
    return lists().size();
}
