// Start-up time of desktop programs: from fork to the program's first top-level window being
// mapped on the X display (in a virtual display without a window manager a window is exposed
// as soon as it is mapped), and to its first picture: the pixel in its middle no longer the
// empty screen's (a Qt window has no background of its own, so it shows what lies under it
// until it paints). The programs run in turn, one at a time, each round in the same order, and
// the median of each is printed with its ratio to the first program's.
//
//   bench_startup [--runs N] PROGRAM...      (run it inside xvfb-run; see run-startup-bench.sh)
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int compare(const void *a, const void *b)
{
    const double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

// Waits for a top-level window to be mapped; its time since start, or -1 after timeout_ms.
static double wait_for_map(
    xcb_connection_t *c, double start, double timeout_ms, xcb_window_t *window)
{
    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(c)) != NULL) {
            const int type = event->response_type & ~0x80;
            const int top
                = type == XCB_MAP_NOTIFY && !((xcb_map_notify_event_t *)event)->override_redirect;
            if (top)
                *window = ((xcb_map_notify_event_t *)event)->window;
            free(event);
            if (top)
                return now_ms() - start;
        }
        if (xcb_connection_has_error(c))
            return -1;
        const double left = start + timeout_ms - now_ms();
        if (left <= 0)
            return -1;
        struct pollfd p = { fd, POLLIN, 0 };
        poll(&p, 1, (int)left + 1);
    }
}

// The screen's pixel at x, y, or -1.
static long pixel_at(xcb_connection_t *c, xcb_window_t root, int x, int y)
{
    xcb_get_image_reply_t *image = xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, (int16_t)x, (int16_t)y, 1, 1, ~0u), NULL);
    if (!image)
        return -1;
    long value = 0;
    const uint8_t *data = xcb_get_image_data(image);
    for (int i = xcb_get_image_data_length(image) - 1; i >= 0; --i)
        value = value << 8 | data[i];
    free(image);
    return value;
}

// Waits for the middle of window to show something else than empty; the time since start, or
// -1 after timeout_ms.
static double wait_for_paint(xcb_connection_t *c, xcb_window_t root, xcb_window_t window,
    long empty, double start, double timeout_ms)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), NULL);
    if (!g)
        return -1;
    const int x = g->x + g->width / 2, y = g->y + g->height / 2;
    free(g);
    for (;;) {
        const long now = pixel_at(c, root, x, y);
        if (now < 0)
            return -1;
        if (now != empty)
            return now_ms() - start;
        if (now_ms() - start > timeout_ms)
            return -1;
        usleep(500);
    }
}

static void drain(xcb_connection_t *c)
{
    xcb_generic_event_t *event;
    xcb_flush(c);
    while ((event = xcb_poll_for_event(c)) != NULL)
        free(event);
}

static xcb_window_t g_root;
static double g_painted;

// The time to the first window's map; its first picture's goes to g_painted.
static double run_once(xcb_connection_t *c, const char *program)
{
    drain(c);
    const long empty = pixel_at(c, g_root, 0, 0);
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, (char *)NULL);
        fprintf(stderr, "cannot start %s: %s\n", program, strerror(errno));
        _exit(127);
    }
    xcb_window_t window = 0;
    const double shown = wait_for_map(c, start, 60000, &window);
    g_painted = shown < 0 ? -1 : wait_for_paint(c, g_root, window, empty, start, 60000);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    usleep(300 * 1000); // let the server and the page cache settle
    drain(c);
    return shown;
}

int main(int argc, char **argv)
{
    int runs = 9;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--runs") == 0) {
        runs = atoi(argv[2]);
        first = 3;
    }
    const int programs = argc - first;
    if (programs < 1 || runs < 1) {
        fprintf(stderr, "usage: %s [--runs N] PROGRAM...\n", argv[0]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "no X display (run inside xvfb-run)\n");
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    g_root = screen->root;
    xcb_flush(c);

    double *times = calloc((size_t)(runs * programs), sizeof(double));
    double *painted = calloc((size_t)(runs * programs), sizeof(double));
    // One unmeasured start of each brings the libraries into the page cache.
    for (int p = 0; p < programs; ++p)
        run_once(c, argv[first + p]);
    for (int r = 0; r < runs; ++r) {
        for (int p = 0; p < programs; ++p) {
            const double t = run_once(c, argv[first + p]);
            if (t < 0 || g_painted < 0) {
                fprintf(stderr, "%s showed no window\n", argv[first + p]);
                return 1;
            }
            times[p * runs + r] = t;
            painted[p * runs + r] = g_painted;
            printf(
                "run %d  %-60s %8.1f ms  painted %8.1f ms\n", r + 1, argv[first + p], t, g_painted);
            fflush(stdout);
        }
    }
    for (int what = 0; what < 2; ++what) {
        printf("%s\n", what == 0 ? "to the window mapped:" : "to its first picture:");
        double base = 0;
        for (int p = 0; p < programs; ++p) {
            double *own = (what == 0 ? times : painted) + p * runs;
            qsort(own, (size_t)runs, sizeof(double), compare);
            const double median
                = runs % 2 ? own[runs / 2] : (own[runs / 2 - 1] + own[runs / 2]) / 2;
            if (p == 0)
                base = median;
            printf("median of %d  %-55s %8.1f ms  (min %.1f, max %.1f)  %.2fx\n", runs,
                argv[first + p], median, own[0], own[runs - 1], median / base);
        }
    }
    free(times);
    free(painted);
    xcb_disconnect(c);
    return 0;
}
