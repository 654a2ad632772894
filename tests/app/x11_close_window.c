/* Asks a top-level window, found by its exact title, to close, the way a window
   manager does when the user clicks the close button (WM_DELETE_WINDOW).
   With --prepare it only creates the window-manager atoms a desktop session has
   and holds its connection until its standard input closes: a bare virtual X
   server starts without them (and forgets them when its last client leaves), and
   programs that look them up without creating them then ignore close requests. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

/* A window may go away while the tree is walked (a dialog just closed): Xlib's default
   handler would end the program on that BadWindow; the walk skips the window instead. */
static int ignoreError(Display* d, XErrorEvent* e)
{
    (void) d;
    (void) e;
    return 0;
}

/* The server refuses a connection now and then while other clients connect at the same
   moment: try again for about half a second. */
static Display* openDisplay(void)
{
    const struct timespec pause = { 0, 25 * 1000 * 1000 };
    for (int attempt = 0; attempt < 20; ++attempt) {
        Display* d = XOpenDisplay(NULL);
        if (d) return d;
        nanosleep(&pause, NULL);
    }
    return NULL;
}

static Window findByTitle(Display* d, Window w, const char* title)
{
    XTextProperty name;
    Window root, parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (XGetWMName(d, w, &name) && name.value) {
        /* Compared byte for byte: the title may be STRING or UTF8_STRING. */
        int match = name.nitems == strlen(title) && memcmp(name.value, title, name.nitems) == 0;
        XFree(name.value);
        if (match) return w;
    }
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = findByTitle(d, children[i], title);
    if (children) XFree(children);
    return found;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s TITLE\n", argv[0]);
        return 2;
    }
    Display* d = openDisplay();
    if (!d) return 2;
    XSetErrorHandler(ignoreError);
    if (strcmp(argv[1], "--prepare") == 0) {
        const char* names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                "_NET_WM_STATE_HIDDEN" };
        for (unsigned i = 0; i < sizeof names / sizeof names[0]; ++i) XInternAtom(d, names[i], False);
        XSync(d, False);
        printf("ready\n");
        fflush(stdout);
        while (getchar() != EOF) {
        }
        XCloseDisplay(d);
        return 0;
    }
    Window w = findByTitle(d, DefaultRootWindow(d), argv[1]);
    if (!w) {
        XCloseDisplay(d);
        return 1;
    }
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long) XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return 0;
}
