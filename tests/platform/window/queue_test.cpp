// The message loop's side of the queue: timers, the WH_GETMESSAGE hook,
// TranslateMessage, what happens to messages of a window that goes, and the
// ways of sending that do not simply wait (SendMessageTimeoutA,
// SendNotifyMessageA) with InSendMessage. The windows stay hidden, so no
// WM_PAINT enters the loop.
#include "window_fixture.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

class QueueTest : public WindowTest {
protected:
    void TearDown() override {
        drain();
        WindowTest::TearDown();
    }
    // Everything PeekMessageA hands out now, taken from the queue.
    static std::vector<MSG> drain() {
        std::vector<MSG> out;
        MSG msg;
        while (out.size() < 50 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) out.push_back(msg);
        return out;
    }
    static std::vector<UINT> messagesOf(const std::vector<MSG>& msgs) {
        std::vector<UINT> out;
        for (const MSG& m : msgs) out.push_back(m.message);
        return out;
    }
};

// Well beyond the 10 ms periods below, so that a loaded machine still sees
// every timer due.
constexpr DWORD wellPast = 60;

TEST_F(QueueTest, ATimerGivesOneWmTimerEachPeriodAfterPostedMessages) {
    HWND w = child();
    EXPECT_EQ(SetTimer(w, 5, 10, nullptr), 5u);
    EXPECT_EQ(SetTimer(w, 0, 10, nullptr), 1u) << "id 0 answers 1";
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, nullptr);
    EXPECT_NE(threadTimer, 0u);
    EXPECT_EQ(SetTimer(nullptr, threadTimer, 10, nullptr), threadTimer) << "reset, not a new one";
    PostMessageA(w, WM_USER + 1, 0, 0);
    Sleep(wellPast);
    std::vector<MSG> got = drain();
    ASSERT_EQ(messagesOf(got), (std::vector<UINT>{WM_USER + 1, WM_TIMER, WM_TIMER, WM_TIMER}))
        << "posted first, then one WM_TIMER per timer however long it waited";
    EXPECT_EQ(got[1].hwnd, w);
    EXPECT_EQ(got[1].wParam, 5u);
    EXPECT_EQ(got[1].lParam, 0) << "no TIMERPROC";
    EXPECT_EQ(got[2].wParam, 0u);
    EXPECT_EQ(got[3].hwnd, nullptr);
    EXPECT_EQ(got[3].wParam, threadTimer);

    // Looking does not take it; taking starts the next period. Periods long
    // enough that none ends again between the calls, however loaded the machine.
    const UINT slow = 400;
    EXPECT_EQ(SetTimer(w, 5, slow, nullptr), 5u);
    EXPECT_EQ(SetTimer(w, 0, slow, nullptr), 1u);
    Sleep(slow + wellPast);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u) << "the window's other timer";
    EXPECT_FALSE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE)) << "both just restarted";

    EXPECT_TRUE(KillTimer(w, 5));
    EXPECT_TRUE(KillTimer(w, 0));
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
    Sleep(wellPast);
    EXPECT_TRUE(drain().empty()) << "killed timers are silent";
}

TEST_F(QueueTest, TimerFailuresAndAWindowThatGoes) {
    HWND w = child();
    const HWND bad = reinterpret_cast<HWND>(0x1234);
    struct Case {
        const char* what;
        std::function<BOOL()> call;
        DWORD error;
    };
    const Case cases[] = {
        {"SetTimer on no window", [&] { return static_cast<BOOL>(SetTimer(bad, 1, 10, nullptr)); },
         ERROR_INVALID_HANDLE},
        {"KillTimer on no window", [&] { return KillTimer(bad, 1); }, ERROR_INVALID_HANDLE},
        {"KillTimer of no timer", [&] { return KillTimer(w, 1); }, ERROR_INVALID_PARAMETER},
        {"KillTimer of no thread timer", [&] { return KillTimer(nullptr, 1); },
         ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }

    // A destroyed window's timers go with it, and so do its posted messages.
    SetTimer(w, 1, 10, nullptr);
    PostMessageA(w, WM_USER + 3, 0, 0);
    PostMessageA(nullptr, WM_USER + 4, 0, 0);
    Sleep(wellPast);
    DestroyWindow(w);
    std::vector<MSG> got = drain();
    EXPECT_EQ(messagesOf(got), (std::vector<UINT>{WM_USER + 4})) << "only the thread message";
    SetLastError(0);
    EXPECT_FALSE(KillTimer(w, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

struct TimerCalls {
    static inline std::vector<std::pair<HWND, UINT_PTR>> calls;
    static void CALLBACK proc(HWND hwnd, UINT message, UINT_PTR id, DWORD time) {
        EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
        EXPECT_NE(time, 0u);
        calls.emplace_back(hwnd, id);
    }
};

TEST_F(QueueTest, DispatchingAWmTimerCallsItsTimerProc) {
    HWND w = child();
    TimerCalls::calls.clear();
    SetTimer(w, 7, 10, TimerCalls::proc);
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 10, TimerCalls::proc);
    Trace trace;
    Sleep(wellPast);
    for (const MSG& m : drain()) {
        EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
        EXPECT_NE(m.lParam, 0) << "names its TIMERPROC";
        DispatchMessageA(&m);
    }
    EXPECT_EQ(TimerCalls::calls,
              (std::vector<std::pair<HWND, UINT_PTR>>{{w, 7}, {nullptr, threadTimer}}));
    EXPECT_TRUE(trace.sentTo(w).empty()) << "the window's procedure is not called";
    KillTimer(w, 7);
    KillTimer(nullptr, threadTimer);
}

TEST_F(QueueTest, GetMessageWaitsForTheNextTimer) {
    HWND w = child();
    SetTimer(w, 2, 30, nullptr);
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.hwnd, w);
    KillTimer(w, 2);
}

struct GetMessageHook {
    static inline std::vector<std::pair<WPARAM, UINT>> seen;
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        seen.emplace_back(wParam, msg->message);
        if (msg->message == WM_USER + 50) msg->message = WM_USER + 51;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_F(QueueTest, TheGetMessageHookSeesEachMessageFirstAndMayChangeTheCallersCopy) {
    HWND w = child();
    GetMessageHook::seen.clear();
    HHOOK hook =
        SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook::hook, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    PostMessageA(w, WM_USER + 50, 1, 2);
    PostQuitMessage(3);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 51));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE) << "the queue kept the message as posted";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 51));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(GetMessageHook::seen,
              (std::vector<std::pair<WPARAM, UINT>>{
                  {PM_NOREMOVE, WM_USER + 50}, {PM_REMOVE, WM_USER + 50}, {PM_REMOVE, WM_QUIT}}));
}

// WM_QUIT comes through whatever range or window the filter names, after
// the posted messages that pass it.
TEST_F(QueueTest, QuitPassesEveryFilter) {
    HWND w = child();
    struct Case {
        HWND window;
        UINT first, last;
    };
    const Case cases[] = {{nullptr, WM_USER, WM_USER + 10},
                          {w, 0, 0},
                          {HWND(-1), 0, 0},
                          {w, WM_KEYFIRST, WM_KEYLAST}};
    for (const Case& c : cases) {
        PostQuitMessage(4);
        MSG msg = {};
        EXPECT_TRUE(PeekMessageA(&msg, c.window, c.first, c.last, PM_NOREMOVE)) << c.first;
        EXPECT_EQ(UINT(WM_QUIT), msg.message) << c.first;
        EXPECT_EQ(FALSE, GetMessageA(&msg, c.window, c.first, c.last)) << c.first;
        EXPECT_EQ(UINT(WM_QUIT), msg.message);
        EXPECT_EQ(WPARAM(4), msg.wParam);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "taken by GetMessageA";
    }
    PostMessageA(w, WM_USER + 5, 0, 0);
    PostQuitMessage(4);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(UINT(WM_USER + 5), msg.message) << "a posted message in range comes first";
    EXPECT_EQ(FALSE, GetMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5));
}

TEST_F(QueueTest, TranslateMessageMakesCharactersFromKeyPresses) {
    HWND w = child();
    struct Case {
        UINT message;
        WPARAM key;
        BOOL answer;
        UINT made; // 0: nothing posted
        WPARAM character;
    };
    const Case cases[] = {
        {WM_KEYDOWN, 'A', TRUE, WM_CHAR, 'a'}, // no Shift, no Caps Lock
        {WM_KEYDOWN, '7', TRUE, WM_CHAR, '7'},
        {WM_KEYDOWN, VK_SPACE, TRUE, WM_CHAR, ' '},
        {WM_KEYDOWN, VK_RETURN, TRUE, WM_CHAR, '\r'},
        {WM_KEYDOWN, VK_BACK, TRUE, WM_CHAR, 8},
        {WM_KEYDOWN, VK_TAB, TRUE, WM_CHAR, '\t'},
        {WM_KEYDOWN, VK_ESCAPE, TRUE, WM_CHAR, 0x1B},
        {WM_SYSKEYDOWN, 'A', TRUE, WM_SYSCHAR, 'a'},
        {WM_KEYDOWN, VK_LEFT, TRUE, 0, 0},
        {WM_KEYDOWN, VK_SHIFT, TRUE, 0, 0},
        {WM_KEYUP, 'A', TRUE, 0, 0},
        {WM_CHAR, 'a', TRUE, 0, 0},
        {WM_USER, 'A', FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        MSG key = {w, c.message, c.key, 0x001E0001, 0, {0, 0}};
        EXPECT_EQ(TranslateMessage(&key), c.answer) << std::hex << c.message << " " << c.key;
        std::vector<MSG> got = drain();
        if (!c.made) {
            EXPECT_TRUE(got.empty()) << std::hex << c.message << " " << c.key;
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << std::hex << c.key;
        EXPECT_EQ(got[0].hwnd, w);
        EXPECT_EQ(got[0].message, c.made);
        EXPECT_EQ(got[0].wParam, c.character);
        EXPECT_EQ(got[0].lParam, 0x001E0001) << "the key's lParam";
    }
}

TEST_F(QueueTest, PostThreadMessageNeedsALiveThreadWithAQueue) {
    std::atomic<bool> go{false};
    std::atomic<DWORD> id{0};
    std::thread quiet([&] {
        id = GetCurrentThreadId(); // a thread that never calls the window manager
        while (!go) Sleep(1);
    });
    while (!id) Sleep(1);
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageA(id, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
    go = true;
    quiet.join();
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageA(id, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "no such thread";
}

// The procedure of a window that answers WM_USER + 7 and notes who sent it.
struct Sends {
    static inline std::vector<std::pair<WPARAM, BOOL>> handled; // wParam, InSendMessage()
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_USER + 7) return Probe::proc(hwnd, message, wParam, lParam);
        handled.emplace_back(wParam, InSendMessage());
        return 70 + static_cast<LRESULT>(wParam);
    }
};

TEST_F(QueueTest, SendingWithATimeoutOrWithoutWaiting) {
    HWND w = child();
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Sends::proc));
    Sends::handled.clear();
    DWORD_PTR result = 5;
    EXPECT_TRUE(SendMessageTimeoutA(w, WM_USER + 7, 1, 0, SMTO_NORMAL, 100, &result));
    EXPECT_EQ(result, 71u);
    EXPECT_TRUE(SendNotifyMessageA(w, WM_USER + 7, 2, 0)) << "this thread's window: at once";
    EXPECT_FALSE(InSendMessage());
    SetLastError(0);
    EXPECT_FALSE(SendMessageTimeoutA(reinterpret_cast<HWND>(0x1234), WM_USER + 7, 0, 0, SMTO_NORMAL,
                                     100, &result));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(result, 0u) << "emptied on failure";
    EXPECT_FALSE(SendNotifyMessageA(reinterpret_cast<HWND>(0x1234), WM_USER + 7, 0, 0));

    // From a thread of its own, to this one, which does not answer yet.
    LRESULT timedOut = 1;
    DWORD error = 0;
    BOOL notified = FALSE;
    std::thread([&] {
        DWORD_PTR r = 5;
        timedOut = SendMessageTimeoutA(w, WM_USER + 7, 3, 0, SMTO_NORMAL, 50, &r);
        error = GetLastError();
        EXPECT_EQ(r, 0u);
        notified = SendNotifyMessageA(w, WM_USER + 7, 4, 0); // does not wait
    }).join();
    EXPECT_EQ(timedOut, 0);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_TRUE(notified);
    drain(); // delivers what was sent meanwhile: the notice, not the withdrawn message

    // And once this thread answers, a reply within the time.
    std::atomic<bool> done{false};
    DWORD_PTR answered = 0;
    std::thread sender([&] {
        SendMessageTimeoutA(w, WM_USER + 7, 5, 0, SMTO_NORMAL, 5000, &answered);
        done = true;
    });
    MSG msg;
    while (!done) {
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        Sleep(1);
    }
    sender.join();
    EXPECT_EQ(answered, 75u);
    EXPECT_EQ(Sends::handled,
              (std::vector<std::pair<WPARAM, BOOL>>{{1, FALSE}, {2, FALSE}, {4, TRUE}, {5, TRUE}}));
}

} // namespace
