// Linked into every host test program: after each test nothing that
// hostwin counts may be left over (windows, GDI objects, image lists,
// modules, open registry keys, global memory blocks). A test that leaks is named, and the program
// fails at its end.
#include <hostwin/hostwin.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

struct Counts {
    size_t windows, gdiObjects, imageLists, modules, keys, globalBlocks;
};

Counts now() {
    return Counts{hostwin_live_windows(),     hostwin_live_gdi_objects(),
                  hostwin_live_image_lists(), hostwin_loaded_modules(),
                  hostwin_open_keys(),        hostwin_live_global_blocks()};
}

class LeakCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { start_ = now(); }

    void OnTestEnd(const testing::TestInfo& test) override {
        Counts end = now();
        const struct {
            const char* what;
            size_t before, after;
        } rows[] = {{"windows", start_.windows, end.windows},
                    {"GDI objects", start_.gdiObjects, end.gdiObjects},
                    {"image lists", start_.imageLists, end.imageLists},
                    {"loaded modules", start_.modules, end.modules},
                    {"open registry keys", start_.keys, end.keys},
                    {"global memory blocks", start_.globalBlocks, end.globalBlocks}};
        for (const auto& r : rows) {
            if (r.after <= r.before) continue;
            std::fprintf(stderr, "LEAK: %s.%s left %zu %s behind (%zu before, %zu after)\n",
                         test.test_suite_name(), test.name(), r.after - r.before, r.what, r.before,
                         r.after);
            leaked_ = true;
        }
    }

    void OnTestProgramEnd(const testing::UnitTest&) override {
        if (!leaked_) return;
        std::fprintf(stderr, "LEAK: resources were left behind (see above)\n");
        std::fflush(nullptr);
        std::_Exit(1);
    }

    Counts start_{};
    bool leaked_ = false;
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new LeakCheck);
    return true;
}();

} // namespace
