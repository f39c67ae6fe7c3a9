// Loading and unloading the library without calling anything succeeds, also
// with a thread started and ended while it is loaded.
#include <gtest/gtest.h>
#include <thread>

#ifdef _WIN32
#include <windows.h>

TEST(Module, LoadsAndUnloadsWithoutACall) {
    HMODULE module = LoadLibraryA(CTLKIT_MODULE);
    ASSERT_NE(module, nullptr) << "LoadLibraryA failed: " << GetLastError();
    std::thread([] {}).join();
    EXPECT_NE(GetProcAddress(module, "_Z7CopyBOXR3BOXS0_"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "DllMain"), nullptr) << "the entry point is not exported";
    EXPECT_TRUE(FreeLibrary(module));
}
#else
#include <dlfcn.h>

TEST(Module, LoadsAndUnloadsWithoutACall) {
    void* module = dlopen(CTLKIT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    std::thread([] {}).join();
    EXPECT_NE(dlsym(module, "_Z7CopyBOXR3BOXS0_"), nullptr);
    EXPECT_EQ(dlclose(module), 0) << dlerror();
}
#endif
