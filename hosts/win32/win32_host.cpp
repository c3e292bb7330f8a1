#include "hosts/win32/win32_host.h"

#include <cstdio>

#include "hosts/win32/app_info.h"
#include "hosts/win32/bitmap_loader.h"
#include "hosts/win32/end_bound.h"
#include "hosts/win32/key_input.h"
#include "hosts/win32/popup_menu.h"
#include "hosts/win32/utf.h"
#include "hosts/win32/window_shape.h"
#include "hosts/win32/winmm_api.h"
// After windows_api.h (through winmm_api.h): <windowsx.h> needs <windows.h>'s types.
#include <windowsx.h>

namespace win32host {

namespace {

constexpr wchar_t kWindowClass[] = L"TeskSkinWindow";
constexpr int kIconResource = 1;  // the executable's icon (see the resource script)
// Under Wine the screens are looked at this often (it sends no message when
// the X screen changes).
constexpr UINT_PTR kScreensTimer = 1;
constexpr UINT kScreensLookMs = 1000;
// Pointer movements reach the runtime at most this often: those that come
// sooner wait and go together (each handled whole, in order), and the
// window then moves once for them all.
constexpr UINT_PTR kMovesTimer = 2;
constexpr uint64_t kMovesIntervalMs = 16;
// Posted to the window to look at the screens once the message at hand is
// handled.
constexpr UINT kLookAtScreens = WM_APP + 1;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (host == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return host->handleMessage(window, message, wParam, lParam);
}

int16_t ShiftState(unsigned keys) {
  int16_t shift = 0;
  if ((keys & MK_SHIFT) != 0) shift = int16_t(shift | forms::vbShiftMask);
  if ((keys & MK_CONTROL) != 0) shift = int16_t(shift | forms::vbCtrlMask);
  if ((GetKeyState(VK_MENU) & 0x8000) != 0) shift = int16_t(shift | forms::vbAltMask);
  return shift;
}

// The sum of the codes of the buttons a pointer message says are held.
int16_t HeldButtons(unsigned keys) {
  int16_t held = 0;
  if ((keys & MK_LBUTTON) != 0) held = int16_t(held | forms::vbLeftButton);
  if ((keys & MK_RBUTTON) != 0) held = int16_t(held | forms::vbRightButton);
  if ((keys & MK_MBUTTON) != 0) held = int16_t(held | forms::vbMiddleButton);
  return held;
}

// Where the pointer was when the message being handled was queued, in
// logical screen pixels. The runtime turns it into window pixels with its
// own geometry, so a window that the system has not moved yet cannot make a
// drag jitter.
POINT MessagePointer(const forms::DeviceScale& scale) {
  const DWORD position = GetMessagePos();
  return {scale.toLogical(GET_X_LPARAM(position)), scale.toLogical(GET_Y_LPARAM(position))};
}

// Device pixels per logical (96-dpi) pixel: the manifest makes the process
// aware of the screen's density, so the system neither scales its window nor
// pretends the screen has 96 dpi.
double ScreenDensity() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

forms::PixelRect ToLogical(const RECT& r, const forms::DeviceScale& scale) {
  const int32_t x = scale.toLogical(r.left), y = scale.toLogical(r.top);
  return {x, y, scale.toLogical(r.right) - x, scale.toLogical(r.bottom) - y};
}

bool SameScreens(const forms::ScreenMetrics& a, const forms::ScreenMetrics& b) {
  return a.screen == b.screen && a.workArea == b.workArea && a.deviceScale == b.deviceScale;
}

// Wine says so in its ntdll; Windows has no such export.
bool RunsOnWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

UINT MessageBoxIcon(forms::MessageIcon icon) {
  switch (icon) {
    case forms::MessageIcon::Information:
      return MB_ICONINFORMATION;
    case forms::MessageIcon::Warning:
      return MB_ICONWARNING;
    case forms::MessageIcon::Error:
      return MB_ICONERROR;
    case forms::MessageIcon::Question:
      return MB_ICONQUESTION;
    case forms::MessageIcon::NoIcon:
      break;
  }
  return 0;
}

void WriteToStderr(const std::string& text) {
  HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  if (stream != nullptr && stream != INVALID_HANDLE_VALUE &&
      WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
    return;
  }
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

Win32Host::Win32Host() : cursor_(LoadCursorW(nullptr, IDC_ARROW)), scale_(ScreenDensity()) {}

Win32Host::~Win32Host() {
  accessible_.disconnect();
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

HWND Win32Host::window() {
  if (window_ != nullptr || ended_) return window_;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  // WS_SYSMENU and WS_MINIMIZEBOX show nothing on a popup without a caption;
  // they let the system close (Alt+F4), minimize and restore it from the task
  // bar. WS_EX_APPWINDOW gives the unowned popup its task-bar button.
  //
  // Made where the runtime first puts it, with its caption: under Wine the X
  // window has the geometry it is made with until it is mapped, and a window
  // manager busy with other windows may answer the map with a configure of
  // that first geometry, which Wine then applies. Made at 1 x 1 and sized
  // afterwards, a few of ten started at once came up at 1 x 1, and so at the
  // minimum size.
  const bool placed = !frame_.empty();
  window_ = CreateWindowExW(
      WS_EX_APPWINDOW, kWindowClass, Widen(caption_).c_str(),
      WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, placed ? scale_.toDevice(frame_.x) : 0,
      placed ? scale_.toDevice(frame_.y) : 0, placed ? scale_.toDevice(frame_.width) : 1,
      placed ? scale_.toDevice(frame_.height) : 1, nullptr, nullptr, instance, this);
  if (placed) requests_.restart(frame_);
  return window_;
}

int Win32Host::runMessageLoop() {
  MSG message{};
  while (!ended_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return ended_ ? exitCode_ : static_cast<int>(message.wParam);
}

// --- What the runtime reads.

forms::ScreenMetrics Win32Host::screenMetrics() {
  // Everything the runtime sees is in logical pixels of 96 dpi (15 twips);
  // the screen's density only sets the scale the composite is made at.
  forms::ScreenMetrics metrics;
  metrics.twipsPerPixelX = metrics.twipsPerPixelY = 1440.0f / 96.0f;
  metrics.deviceScale = scale_.factor();
  metrics.screen =
      ToLogical({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, scale_);
  // A maximized window fills the work area of the monitor it is on (the
  // primary one before the window exists): the screen less the task bars.
  RECT work{};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (window_ != nullptr &&
      GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    work = monitor.rcWork;
  } else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    work = {};
  }
  if (work.right > work.left && work.bottom > work.top) {
    metrics.workArea = ToLogical(work, scale_);
  } else {
    metrics.workArea = metrics.screen;
  }
  // No screen at all (Wine while the X screen has no output): the work area
  // the system keeps from before is no place to go.
  if (metrics.screen.empty()) metrics.workArea = {};
  return metrics;
}

forms::DoubleClickSettings Win32Host::doubleClickSettings() {
  return {GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK)};
}

forms::AppInfo Win32Host::appInfo() { return ReadAppInfo(); }

// --- The real window.

void Win32Host::setWindowGeometry(const forms::PixelRect& frame) {
  // Never asked while minimized: moving a minimized window would move its icon.
  frame_ = frame;
  if (window_ == nullptr) {
    window();  // made there (see window())
    return;
  }
  HWND hwnd = window_;
  // SetWindowPos answers with its move and size messages before it returns
  // (and Wine again later, from the X server's answer): each is matched to
  // this request.
  requests_.asked(frame);
  // The window's device size is the composite's: ceil(logical x scale).
  SetWindowPos(hwnd, nullptr, scale_.toDevice(frame.x), scale_.toDevice(frame.y),
               scale_.toDevice(frame.width), scale_.toDevice(frame.height),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Host::setWindowState(forms::WindowState state) {
  HWND hwnd = window();
  if (hwnd == nullptr) return;
  if (state == forms::WindowState::Minimized) {
    ShowWindow(hwnd, SW_MINIMIZE);
    return;
  }
  // The program's maximized state is the system's normal one: the runtime
  // gives it the work area itself, after this. A window the system
  // maximized comes back to normal with the runtime's normal state.
  if (IsIconic(hwnd) || (state == forms::WindowState::Normal && IsZoomed(hwnd)))
    ShowWindow(hwnd, SW_RESTORE);
}

void Win32Host::onSizeMessage(uintptr_t kind, int32_t width, int32_t height) {
  const uintptr_t before = lastSizeKind_;
  lastSizeKind_ = kind;
  if (events_ == nullptr) return;
  // What the system did comes after the movements that wait (a size or move
  // of the runtime's own comes while they are being handled: none wait).
  postWaitingMoves();
  // The runtime's measures are logical pixels.
  width = scale_.toLogical(width);
  height = scale_.toLogical(height);
  // Facts only; the runtime knows what the window was before a minimize and
  // what it asked for itself (its own requests come back here too).
  switch (kind) {
    case SIZE_MINIMIZED:
      events_->PostWindowMinimized();
      return;
    case SIZE_MAXIMIZED:
      events_->PostWindowMaximized();
      break;
    case SIZE_RESTORED:
      if (before == SIZE_MINIMIZED) events_->PostWindowRestored();
      if (before == SIZE_MAXIMIZED) events_->PostWindowUnmaximized();
      break;
    default:
      return;
  }
  // The window has no sizing border and refuses the system's size command,
  // so only the host sizes it; a size it did not ask for all the same (a
  // tool's SetWindowPos, a window manager fitting it to a screen that
  // shrank) is followed by the runtime's handling. Sizes while the window is
  // made and still hidden are not news.
  if (!requests_.answersSize(width, height) && window_ != nullptr && IsWindowVisible(window_) &&
      !lookAtScreensSoon())
    events_->PostWindowSized(width, height);
}

void Win32Host::onMoveMessage() {
  // Moved by the system (a change of screens, a tool): the runtime follows.
  // Moves while the window is created, hidden or minimized, and the answers
  // to the runtime's own places, are not news.
  if (events_ == nullptr || IsIconic(window_)) return;
  postWaitingMoves();  // what the system did comes after them
  RECT r{};
  GetWindowRect(window_, &r);
  const int32_t x = scale_.toLogical(r.left), y = scale_.toLogical(r.top);
  if (!requests_.answersPlace(x, y) && IsWindowVisible(window_) && !lookAtScreensSoon())
    events_->PostWindowMoved(x, y);
}

bool Win32Host::lookAtScreensSoon() {
  // Not now: a geometry the runtime asks while Wine handles its window
  // manager's move or size never reaches the X window (Wine's idea of the
  // window and the X window part).
  if (!screensLookQueued_ && PostMessageW(window_, kLookAtScreens, 0, 0)) screensLookQueued_ = true;
  // While there is no screen, or until the runtime has heard that there is
  // one again, the system only parks the window (Wine moves it out of sight,
  // then to a place of its own): not news.
  return seenScreens_.workArea.empty() || screenMetrics().workArea.empty();
}

void Win32Host::checkScreens() {
  if (events_ == nullptr || window_ == nullptr) return;
  postWaitingMoves();
  const forms::ScreenMetrics now = screenMetrics();
  if (SameScreens(now, seenScreens_)) return;
  const bool cameBack = seenScreens_.workArea.empty() && !now.workArea.empty();
  seenScreens_ = now;
  if (cameBack && !IsIconic(window_)) {
    // Wine moves its windows out of sight while there is no screen and
    // brings them back at a place of its own: back where the runtime has it
    // (the answers are posted, and the runtime knows them).
    SetWindowPos(window_, nullptr, scale_.toDevice(frame_.x), scale_.toDevice(frame_.y),
                 scale_.toDevice(frame_.width), scale_.toDevice(frame_.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  events_->PostScreensChanged();
}

void Win32Host::onDpiChanged(unsigned dpi, const forms::PixelRect& suggested) {
  if (dpi == 0 || window_ == nullptr) return;
  scale_ = forms::DeviceScale(dpi / 96.0);
  // The rectangle the system suggests (device pixels of the new density) is
  // where the window goes: its top-left, the logical size kept. Taken at
  // once, as the system asks; the move is posted as the system's (it is),
  // and the runtime then gives the same logical geometry, the shape and the
  // frame at the new density.
  SetWindowPos(window_, nullptr, suggested.x, suggested.y, scale_.toDevice(frame_.width),
               scale_.toDevice(frame_.height), SWP_NOZORDER | SWP_NOACTIVATE);
  if (events_ == nullptr) return;
  seenScreens_ = screenMetrics();
  events_->PostScreensChanged();
}

void Win32Host::setWindowMinimumSize(int32_t width, int32_t height) {
  minimumWidth_ = width;
  minimumHeight_ = height;
}

void Win32Host::setWindowCaption(const std::string& caption) {
  // Before the first geometry the window is not made yet: it takes the
  // caption when it is.
  caption_ = caption;
  if (window_ != nullptr) SetWindowTextW(window_, Widen(caption).c_str());
}

void Win32Host::setWindowShape(const forms::Region& shape) {
  if (HWND hwnd = window()) ApplyWindowShape(hwnd, shape, scale_);
}

void Win32Host::setCursor(forms::MousePointer pointer) {
  const wchar_t* shape = IDC_ARROW;
  if (pointer == forms::MousePointer::SizeWE) shape = IDC_SIZEWE;
  if (pointer == forms::MousePointer::SizeNS) shape = IDC_SIZENS;
  cursor_ = LoadCursorW(nullptr, shape);
  // The runtime asks while it handles the pointer over (or captured by) the window.
  SetCursor(cursor_);
}

void Win32Host::showWindow() {
  if (HWND hwnd = window()) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    // The screens as the runtime has read them; later changes are news.
    seenScreens_ = screenMetrics();
    if (RunsOnWine()) SetTimer(hwnd, kScreensTimer, kScreensLookMs, nullptr);
    // The first frame is painted: make the audio output ready behind it.
    sound_.prepare();
  }
}

void Win32Host::present(const forms::Image& composite, const forms::PixelRect& dirty) {
  // Like the composite, the copy keeps what still fits across a change of
  // size, in storage that grows geometrically: only the dirty part is copied
  // even while a drag changes the size at every step.
  const bool first = frameBuffer_.empty();
  frameBuffer_.resize(composite.width(), composite.height(), 0);
  const forms::PixelRect changed =
      forms::Intersect(first ? composite.bounds() : dirty, composite.bounds());
  frameBuffer_.copyFrom(composite, changed.x, changed.y, changed.width, changed.height, changed.x,
                        changed.y, 0);
  HWND hwnd = window();
  if (hwnd == nullptr || !IsWindowVisible(hwnd)) return;  // WM_PAINT shows it later
  HDC dc = GetDC(hwnd);
  blit(dc, changed);
  ReleaseDC(hwnd, dc);
}

void Win32Host::blit(HDC__* dc, const forms::PixelRect& area) {
  const forms::PixelRect part = forms::Intersect(area, frameBuffer_.bounds());
  if (part.empty()) return;
  // The frame buffer's own rows from the part's first, as a top-down DIB of
  // the buffer's stride and the part's height: GDI reads the part from them
  // with no copy first. The band is the DIB's whole height, so the source
  // origin rules for top-down bitmaps do not come into it; only the column
  // offset does.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = frameBuffer_.stride();
  info.bmiHeader.biHeight = -part.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, part.x, part.y, static_cast<DWORD>(part.width),
                    static_cast<DWORD>(part.height), part.x, 0, 0, static_cast<UINT>(part.height),
                    frameBuffer_.row(part.y), &info, DIB_RGB_COLORS);
}

// --- Resources.

forms::Image Win32Host::loadBitmap(const std::string& path) { return bitmaps_.load(path); }

forms::TextExtent Win32Host::measureText(const std::string& text, const forms::Font& font) {
  return text_.measure(text, font);
}

void Win32Host::drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                         const std::string& text, const forms::Font& font, forms::Pixel color) {
  text_.draw(target, clip, x, y, text, font, color, scale_.factor());
}

// --- Modal operations.

int Win32Host::popupMenu(const std::vector<forms::MenuEntry>& entries) {
  HWND hwnd = window();
  if (hwnd == nullptr) return -1;
  // The menu opens inside the handling of a press: it takes that button.
  POINT pointer{};
  GetCursorPos(&pointer);
  return ShowPopupMenu(hwnd, entries, lastPressed_ == forms::vbRightButton, pointer.x, pointer.y);
}

int Win32Host::popupMenuAt(const std::vector<forms::MenuEntry>& entries, int32_t screenX,
                           int32_t screenY) {
  HWND hwnd = window();
  if (hwnd == nullptr) return -1;
  // Opened from the keyboard or by an assistive technology: no button is
  // held, and a click of either takes an entry.
  return ShowPopupMenu(hwnd, entries, true, scale_.toDevice(screenX), scale_.toDevice(screenY));
}

void Win32Host::setAccessibleTree(const forms::AccessibleTree& tree,
                                  const forms::AccessibleChanges& changes) {
  accessible_.update(window_, tree, changes);
}

void Win32Host::messageBox(const forms::MessageBoxRequest& box) {
  // MessageButtons has one choice: OK.
  MessageBoxW(window(), Widen(box.text).c_str(), Widen(box.title).c_str(),
              MessageBoxIcon(box.icon) | MB_OK);
}

// --- Sound.

void Win32Host::beep() { MessageBeep(MB_OK); }

void Win32Host::playSound(const forms::SoundRequest& sound) {
  UINT flags = 0;
  if (sound.asynchronous) flags |= SND_ASYNC;
  if (sound.noDefault) flags |= SND_NODEFAULT;
  if (sound.dontInterrupt) flags |= SND_NOSTOP;
  sound_.play(sound.path, flags);
}

// --- The end.

void Win32Host::reportError(const forms::RuntimeError& error) {
  const std::string report = error.report();
  WriteToStderr(report + "\n");
  HWND owner = window_ != nullptr && IsWindowVisible(window_) ? window_ : nullptr;
  const std::string title = ReadAppInfo().productName;
  MessageBoxW(owner, Widen(report).c_str(), Widen(title.empty() ? "Tesk-Skin" : title).c_str(),
              MB_ICONERROR | MB_OK | MB_SETFOREGROUND);
}

void Win32Host::endProgram(int exitCode) {
  // From here the process is gone within the end's bound, whatever the
  // sound server does (end_bound.h).
  ArmEndWatchdog(kEndBoundMs, exitCode);
  ended_ = true;
  exitCode_ = exitCode;
  accessible_.disconnect();
  if (window_ != nullptr) {
    // No message of the window reaches the runtime from here on.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
  }
  // A sound started just before the end (the close button's) would die with
  // the process; let it play out, leaving time for the output's teardown.
  sound_.waitWhilePlaying(kEndBoundMs - kEndTeardownMs);
  PostQuitMessage(exitCode);
}

// --- Input.

uint64_t Win32Host::messageTimeMs() {
  // GetMessageTime counts milliseconds in 32 bits; carry its wrap-around.
  const auto time = static_cast<uint32_t>(GetMessageTime());
  if (time < lastMessageTime_) messageTimeHigh_ += uint64_t(1) << 32;
  lastMessageTime_ = time;
  return messageTimeHigh_ | time;
}

void Win32Host::onPointerButton(int16_t button, bool pressed, unsigned keys) {
  if (events_ == nullptr || window_ == nullptr) return;
  postWaitingMoves();  // the movements before it first
  const POINT at = MessagePointer(scale_);
  const uint64_t time = messageTimeMs();
  const int16_t shift = ShiftState(keys);
  if (pressed) {
    // Capture first: a modal menu opened by the press takes it over, and the
    // release then goes to the menu, not to a capture left behind.
    if (buttonsHeld_ == 0) SetCapture(window_);
    buttonsHeld_ = int16_t(buttonsHeld_ | button);
    lastPressed_ = button;
    events_->PostPointerPress(button, at.x, at.y, shift, time);
  } else {
    buttonsHeld_ = int16_t(buttonsHeld_ & ~button);
    if (buttonsHeld_ == 0 && GetCapture() == window_) ReleaseCapture();
    events_->PostPointerRelease(button, at.x, at.y, shift);
  }
}

bool Win32Host::onKeyDown(bool systemKey, uintptr_t virtualKey, intptr_t lParam) {
  const std::optional<forms::Key> key = KeyOfVirtualKey(virtualKey);
  // F10 is a system key even without Alt; Alt with any other key (Alt+Space,
  // Alt+Tab) is the system's.
  if (events_ == nullptr || !key || (systemKey && *key != forms::Key::F10)) return false;
  const bool repeat = (lParam & (1 << 30)) != 0;  // it was down already
  postWaitingMoves();                             // the movements before it first
  events_->PostKeyDown(*key, HeldModifiers(), repeat);
  return true;
}

void Win32Host::onPointerMove(unsigned keys) {
  if (events_ == nullptr) return;
  const POINT at = MessagePointer(scale_);
  waitingMoves_.push_back({at.x, at.y, ShiftState(keys), HeldButtons(keys)});
  // Under Wine every move of the window is a round trip through the X server
  // and its window manager that outlasts a fast pointer's next movement: a
  // window moved at each movement of a 1000 Hz flood kept the X server busy
  // for seconds after the last one (a bare Win32 window too). Movements that
  // come within the interval go to the runtime together when it is over (or
  // with the next other input, before it); the first after a pause goes at
  // once.
  const uint64_t now = GetTickCount64();
  if (now - lastMovesPostedMs_ >= kMovesIntervalMs) {
    postWaitingMoves();
  } else if (!movesTimerSet_) {
    movesTimerSet_ = SetTimer(window_, kMovesTimer,
                              UINT(kMovesIntervalMs - (now - lastMovesPostedMs_)), nullptr) != 0;
    if (!movesTimerSet_) postWaitingMoves();
  }
}

void Win32Host::postWaitingMoves() {
  if (movesTimerSet_) {
    KillTimer(window_, kMovesTimer);
    movesTimerSet_ = false;
  }
  if (waitingMoves_.empty() || events_ == nullptr) return;
  lastMovesPostedMs_ = GetTickCount64();
  // Taken out first: the runtime's handling may run a modal loop that
  // brings more movements here.
  postingMoves_.swap(waitingMoves_);
  waitingMoves_.clear();
  events_->PostPointerMoves(postingMoves_.data(), postingMoves_.size());
  postingMoves_.clear();
}

intptr_t Win32Host::handleMessage(HWND__* hwnd, unsigned message, uintptr_t wParam,
                                  intptr_t lParam) {
  const auto keys = static_cast<unsigned>(wParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd, &paint);
      const RECT& r = paint.rcPaint;
      blit(dc, {r.left, r.top, r.right - r.left, r.bottom - r.top});
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the composite covers every pixel
    case WM_MOUSEMOVE:
      onPointerMove(keys);
      return 0;
    // A double-click message is the second press of a pair: the runtime
    // decides itself whether it makes a DblClick.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      onPointerButton(forms::vbLeftButton, true, keys);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      onPointerButton(forms::vbRightButton, true, keys);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      onPointerButton(forms::vbMiddleButton, true, keys);
      return 0;
    case WM_LBUTTONUP:
      onPointerButton(forms::vbLeftButton, false, keys);
      return 0;
    case WM_RBUTTONUP:
      onPointerButton(forms::vbRightButton, false, keys);
      return 0;
    case WM_MBUTTONUP:
      onPointerButton(forms::vbMiddleButton, false, keys);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window (a menu, a message box) took the pointer: what was
      // held is now released there.
      if (reinterpret_cast<HWND>(lParam) != hwnd) buttonsHeld_ = 0;
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(cursor_);
        return TRUE;
      }
      break;
    case WM_SIZE:
      onSizeMessage(wParam, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      // The least size the system may give (the window has no frame: the
      // window's size is its client area's).
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      if (minimumWidth_ > 0) limits->ptMinTrackSize.x = scale_.toDevice(minimumWidth_);
      if (minimumHeight_ > 0) limits->ptMinTrackSize.y = scale_.toDevice(minimumHeight_);
      return 0;
    }
    case WM_MOVE:
      onMoveMessage();
      return 0;
    case WM_DISPLAYCHANGE:
      checkScreens();
      break;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) checkScreens();
      break;
    case WM_TIMER:
      if (wParam == kMovesTimer) {
        postWaitingMoves();
        return 0;
      }
      if (wParam != kScreensTimer) break;
      checkScreens();
      return 0;
    case kLookAtScreens:
      screensLookQueued_ = false;
      checkScreens();
      return 0;
    case WM_DPICHANGED: {
      // The new density (x and y are the same) and the rectangle the system
      // suggests for the window at it.
      const RECT& r = *reinterpret_cast<const RECT*>(lParam);
      onDpiChanged(LOWORD(wParam), {r.left, r.top, r.right - r.left, r.bottom - r.top});
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (onKeyDown(message == WM_SYSKEYDOWN, wParam, lParam)) return 0;
      break;
    case WM_CONTEXTMENU:
      // Its keys (Shift+F10, the Menu key) were posted as they went down.
      return 0;
    case WM_GETOBJECT:
      if (const intptr_t object = accessible_.answer(hwnd, wParam, lParam)) return object;
      break;
    case WindowAccessibility::kActionMessage:
      // Asked through the window's IAccessible, which has answered already.
      if (events_ != nullptr) {
        postWaitingMoves();
        if (lParam == WindowAccessibility::kFocusRequest)
          events_->PostAccessibleFocus(size_t(wParam));
        else
          events_->PostAccessibleAction(size_t(wParam));
      }
      return 0;
    case WM_SYSCOMMAND:
      // No system menu, no system move, size or maximize: the window does
      // those itself. Close, minimize and restore go on to the system.
      // Alt+Space, the system menu's key, asks for the window's own menu.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == VK_SPACE && events_ != nullptr) {
        postWaitingMoves();
        events_->PostWindowMenuRequest();
        return 0;
      }
      switch (wParam & 0xFFF0) {
        case SC_KEYMENU:
        case SC_MOUSEMENU:
        case SC_MOVE:
        case SC_SIZE:
        case SC_MAXIMIZE:
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      // Alt+F4 or the task bar: the program decides (its QueryUnload ends it).
      postWaitingMoves();
      if (events_ != nullptr) events_->PostCloseRequest();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32host
