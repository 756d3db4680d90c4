/*
 * Starts an Xvfb server, connects to it through Xlib, and finds, reads and closes the windows that
 * other programs show there. Server holds the process, its display name and the connection, which
 * depend on each other in that order. The lookups by title all go through ShownWindows, which asks
 * the server afresh each time, while pointer and keyboard input goes through xdotool in Operate.
 * Failures to start, to read a window or to send input are thrown as exceptions.
 */
#include "tests/journey/runner/virtual_display.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/base/clock.h"
#include "platform/child_process.h"
#include "platform/line_reader.h"

// Last, since their macros take plain words.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velmix {
namespace {

using namespace std::chrono_literals;

// With -displayfd 1 the server picks a free display number itself and prints it to its standard
// output, hence the pipe; servers of parallel tests so don't collide. -noreset keeps it from
// resetting when its last client leaves.
ChildProcess StartServer() {
  const std::vector<std::string> argv{"Xvfb",         "-displayfd", "1",  "-screen", "0",
                                      "2000x2000x24", "-dpi",       "96", "-noreset"};
  auto server = ChildProcess::Start(argv, {.output = ChildStreams::kPipe});
  if (!server) throw std::runtime_error(server.error().message);
  return *std::move(server);
}

std::vector<::Window> TopWindows(Display* display) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  // Lists the children in stacking order, the lowest first, which is the order that ShownWindows
  // passes on. The array belongs to Xlib's caller, so it is copied and then freed.
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  std::vector<::Window> windows(children, children + count);
  XFree(children);
  return windows;
}

struct Shown {
  ::Window window;
  std::string title;
};

/// The windows that are on the screen, from the bottom up.
std::vector<Shown> ShownWindows(Display* display) {
  std::vector<Shown> shown;
  for (const ::Window window : TopWindows(display)) {
    XWindowAttributes attributes{};
    // Passes over windows that are not mapped, and those that have gone since they were listed.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
    XTextProperty name{};
    std::string title;
    if (XGetWMName(display, window, &name) && name.value) title = reinterpret_cast<const char*>(name.value);
    XFree(name.value);
    shown.push_back({window, std::move(title)});
  }
  return shown;
}

}  // namespace

// The members are initialised in the order they are declared: the process starts, its output gives
// the number, and the name opens the connection. The destructor goes the other way and leaves the
// server before stopping it.
struct VirtualDisplay::Server {
  ~Server() {
    if (display) XCloseDisplay(display);
    process.Stop(5s);  // so that it removes its socket
  }

  ChildProcess process = StartServer();
  // Blocks until the server has printed its number. If it exits without one, ":none" is no
  // display, the connection is null and the constructor throws.
  std::string name = ":" + LineReader(process.output()).ReadLine().value_or("none");
  Display* display = XOpenDisplay(name.c_str());
};

// The handler set here holds for the whole process. Xlib's default one would end the program at
// the first request about a window that has just closed.
VirtualDisplay::VirtualDisplay() : server_(std::make_unique<Server>()) {
  if (!server_->display) throw std::runtime_error("Xvfb has not started");
  // A window may go while it is asked about, which the call's result then tells.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

// Defined here because the unique_ptr needs the complete Server to delete it.
VirtualDisplay::~VirtualDisplay() = default;

std::vector<std::string> VirtualDisplay::Environment() const {
  return {"DISPLAY=" + server_->name, "QT_QPA_PLATFORM=xcb"};
}

VirtualDisplay::WindowId VirtualDisplay::WaitForPaintedWindow(const std::string& title) const {
  for (const SystemClock waited; waited.Now() < 60; std::this_thread::sleep_for(10ms)) {
    for (const auto& [window, shownTitle] : ShownWindows(server_->display)) {
      if (shownTitle != title) continue;
      const Bitmap picture = PictureOf(window);
      // A window can be on the screen before its program has drawn anything, so one that is still
      // all black is asked again 10 ms later.
      if (std::ranges::any_of(picture.pixels(), [](Rgba pixel) { return pixel != Rgba{}; })) return window;
    }
  }
  throw std::runtime_error("no window \"" + title + "\" has been painted");
}

Bitmap VirtualDisplay::PictureOf(WindowId window) const {
  XWindowAttributes place{};
  XGetWindowAttributes(server_->display, window, &place);
  XImage* image = XGetImage(server_->display, window, 0, 0, place.width, place.height, AllPlanes, ZPixmap);
  // Null if the window has gone, for instance, or lies partly outside the screen.
  if (!image) throw std::runtime_error("the window can't be read");
  Bitmap picture({place.width, place.height});
  // At 24 bits of depth the server sends four bytes a pixel: blue, green, red and one unused. Rows
  // of such pixels need no padding, so one pointer can run through the whole image.
  const auto* bgrx = reinterpret_cast<const std::uint8_t*>(image->data);
  for (Rgba& pixel : picture.pixels()) {
    pixel = {bgrx[2], bgrx[1], bgrx[0]};
    bgrx += 4;
  }
  // Frees the pixel data as well, so bgrx must not be used after this.
  XDestroyImage(image);
  return picture;
}

void VirtualDisplay::Close(WindowId window) const {
  Display* display = server_->display;
  XEvent event{};
  // A request under the window manager protocol, not a forced end: the program gets the message
  // and closes the window itself, possibly after this has returned.
  event.xclient = {.type = ClientMessage,
                   .window = window,
                   .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                   .format = 32};
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, window, False, NoEventMask, &event);
  // Xlib keeps requests in a buffer, and with no further call the message might not leave it.
  XFlush(display);
}

std::vector<std::string> VirtualDisplay::ShownTitles() const {
  std::vector<std::string> titles;
  for (auto& shown : ShownWindows(server_->display)) titles.push_back(std::move(shown.title));
  return titles;
}

VirtualDisplay::WindowId VirtualDisplay::ShownWindow(const std::string& title) const {
  for (const auto& [window, shownTitle] : ShownWindows(server_->display)) {
    // The lowest window wins if several share the title. 0 is no valid window in X, so it can
    // stand for none.
    if (shownTitle == title) return window;
  }
  return 0;
}

void VirtualDisplay::Click(WindowId window, int x, int y) const {
  // Both actions go in one run of xdotool, which carries them out in order. With --window the
  // point counts from the window's corner.
  Operate(
      {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click", "1"});
}

// The two dashes end the options, so a text such as "-5" is typed and not parsed.
void VirtualDisplay::Type(const std::string& text) const { Operate({"type", "--", text}); }

void VirtualDisplay::Press(const std::string& key) const { Operate({"key", "--", key}); }

void VirtualDisplay::Operate(std::vector<std::string> arguments) const {
  // Sets the display for xdotool alone and leaves the environment of the test process as it is.
  arguments.insert(arguments.begin(), {"env", "DISPLAY=" + server_->name, "xdotool"});
  const auto done = RunProgram(arguments, 60s);
  if (!done) throw std::runtime_error(done.error().message);
  if (done->exitCode != 0) throw std::runtime_error("xdotool has failed: " + done->errors);
}

}  // namespace velmix
