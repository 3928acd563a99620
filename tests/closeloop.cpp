// Starts the program again and again on one X server, as a user would: it
// waits for the window, clicks the "1" key with real input, then at once
// ends the program the way its first argument says, "close" by the window
// manager's close request, "x" by the exit key, "leader" by a close request
// to the program's client leader window (which a search for windows by the
// program's name also finds), "about" by closing the about box twice at once,
// which must leave the program running, then the window; "all" by each in
// turn. It sees whether the process is gone within 3 s.
//   closeloop close|x|leader|about|all RUNS PROGRAM
// Prints how many runs ended; exits with 1 if any did not.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Where the keys lie in the window's client area, and their sizes.
struct Key {
    int x, y, width, height;
};
constexpr Key OneKey{56, 416, 41, 25};
constexpr Key ExitKey{16, 24, 25, 17};
constexpr Key AboutKey{240, 24, 57, 17};

// Generous for a start-up under the sanitizers; the end has 3 s.
constexpr auto StartDeadline = 30s;
constexpr auto EndDeadline = 3s;

// Windows of other programs come and go while they are looked at.
int IgnoreError(Display *, XErrorEvent *) { return 0; }

std::optional<long> WindowPid(Display *display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) != Success)
        return std::nullopt;
    std::optional<long> pid;
    if (data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long *>(data);
    XFree(data);
    return pid;
}

// The program's viewable top-level window under `parent` other than `besides`,
// or None. A window manager puts each top-level window in a frame of its own.
Window FindWindow(Display *display, Window parent, pid_t pid, Atom pidAtom, int depth = 2,
                  Window besides = None) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        if (WindowPid(display, children[i], pidAtom) == pid) {
            XWindowAttributes attributes;
            if (children[i] != besides && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
        } else if (depth > 1) {
            found = FindWindow(display, children[i], pid, pidAtom, depth - 1, besides);
        }
    }
    XFree(children);
    return found;
}

bool Viewable(Display *display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

void Click(Display *display, Window window, const Key &key) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), key.x + key.width / 2,
                          key.y + key.height / 2, &x, &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// The window that stands for the program as a whole, named on `window`.
Window ClientLeader(Display *display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    Window leader = None;
    if (XGetWindowProperty(display, window, XInternAtom(display, "WM_CLIENT_LEADER", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &remaining,
                           &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        leader = *reinterpret_cast<Window *>(data);
    XFree(data);
    return leader;
}

// What a window manager's close button sends.
void RequestClose(Display *display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The process's wait status once it ended before the deadline.
std::optional<int> WaitEnd(pid_t pid, Clock::duration deadline) {
    const auto until = Clock::now() + deadline;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        if (Clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
}

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv) {
    const std::string how = argc == 4 ? argv[1] : "";
    if (how != "close" && how != "x" && how != "leader" && how != "about" && how != "all") {
        std::fprintf(stderr, "usage: closeloop close|x|leader|about|all RUNS PROGRAM\n");
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    char *program = argv[3];
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "closeloop: no X display\n");
        return 2;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "closeloop: the X server has no XTEST\n");
        return 2;
    }
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSetErrorHandler(IgnoreError);

    int ended = 0;
    for (int run = 1; run <= runs; ++run) {
        pid_t pid = 0;
        char *arguments[] = {program, nullptr};
        if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) != 0) {
            std::fprintf(stderr, "closeloop: cannot start %s\n", program);
            return 2;
        }
        Window window = None;
        bool gone = false;
        const auto until = Clock::now() + StartDeadline;
        while ((window = FindWindow(display, DefaultRootWindow(display), pid, pidAtom)) == None &&
               Clock::now() < until && !(gone = waitpid(pid, nullptr, WNOHANG) == pid))
            std::this_thread::sleep_for(2ms);
        if (window == None) {
            std::printf("run %d: %s\n", run,
                        gone ? "ended before it showed a window" : "no window");
            if (!gone)
                Stop(pid);
            continue;
        }
        Click(display, window, OneKey);
        // The end follows the click at once or a few milliseconds later.
        std::this_thread::sleep_for((run / 2 % 4) * 10ms);
        const char *const ways[] = {"close", "x", "leader", "about"};
        const std::string way = how == "all" ? ways[run % 4] : how;
        if (way == "x") {
            Click(display, window, ExitKey);
        } else if (way == "leader") {
            const Window leader = ClientLeader(display, window);
            if (leader == None) {
                std::printf("run %d: no client leader\n", run);
                Stop(pid);
                continue;
            }
            RequestClose(display, leader);
        } else if (way == "about") {
            Click(display, window, AboutKey);
            Window box = None;
            const auto boxUntil = Clock::now() + StartDeadline;
            while ((box = FindWindow(display, DefaultRootWindow(display), pid, pidAtom, 2,
                                     window)) == None &&
                   Clock::now() < boxUntil)
                std::this_thread::sleep_for(2ms);
            if (box != None) {
                // Requests in a row, as a hurried user's clicks on the box's
                // close button send: they close the box, not the program.
                for (int request = 0; request < 20; ++request)
                    RequestClose(display, box);
            }
            const bool running = !WaitEnd(pid, 500ms);
            if (box == None || !running || !Viewable(display, window)) {
                std::printf("run %d: %s\n", run,
                            box == None ? "no about box"
                            : !running  ? "closing the about box ended the program"
                                        : "closing the about box hid the window");
                if (running)
                    Stop(pid);
                continue;
            }
            RequestClose(display, window);
        } else {
            RequestClose(display, window);
        }
        const std::optional<int> status = WaitEnd(pid, EndDeadline);
        if (!status) {
            std::printf("run %d: still running after 3 s, its window %s\n", run,
                        Viewable(display, window) ? "viewable" : "not viewable");
            Stop(pid);
            continue;
        }
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
            std::printf("run %d: ended with wait status %d\n", run, *status);
            continue;
        }
        ++ended;
    }
    XCloseDisplay(display);
    std::printf("%d of %d runs ended\n", ended, runs);
    return ended == runs ? 0 : 1;
}
