// The headless host: the one windowless platform of the form runtime, for the
// unit tests and for the skin tool alike. What differs between a test and the
// tool, and between Linux and Windows, is plugged in (Readers): how bitmaps
// are decoded and how sounds are judged, each reading its files through
// hosts/files as the program's hosts do (regular files only, no blocking,
// bounded); and the text (measure, draw).
//
// Provides: screen metrics and work area (a test may change them, posting the
// screens' change), a virtual clock, bitmaps
// through the plugged decoder (by default the Linux hosts': Qt's image reader
// on the shared byte checks), a deterministic text measure and block glyphs
// unless real text is plugged in, scripted answers for the popup menu and the
// message box, simulated sound playback (a sound lasts as long as the plugged
// judge says the platform's player plays it, so the don't-interrupt rule can
// be tested), and the presented window image with its shape for pixel
// assertions and PNG dumps, the accessible tree last pushed (with its name and
// focus announcements recorded).
// Lacks: a real window, real sound.
//
// Every host call is recorded, in order, as one line of text in calls():
//   LoadBitmap <path>
//   PlaySound <path> <async,nodefault,nostop or those asked> started|dropped|silent
//   Beep                          PopupMenu <caption>|-|<caption>|... (- a separator)
//                                 [at <x>,<y>] (placed at a screen point)
//   AccessibleName <part> <name>  AccessibleFocus <part>   (announced changes)
//   MessageBox <title>|<text>|<icon> <buttons>   e.g. "information ok"
//   SetGeometry <x>,<y> <w>x<h>   SetState <0|1|2>   SetCaption <text>
//   SetMinimumSize <w>x<h>
//   SetShape <bounds> [roundrect <x1>,<y1>,<x2>,<y2>,<ew>,<eh>] | none
//   SetCursor <n>                 ShowWindow
//   SystemMove taken|refused      SystemResize <l,t,r,b of the edges> taken|refused
//   Present <x>,<y> <w>x<h>       ReportError <report text>   EndProgram <code>
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/host.h"
#include "forms/host_events.h"

namespace headless {

// What the platform's player makes of a wave file.
struct SoundVerdict {
  bool plays = false;
  uint64_t durationMs = 0;  // how long it plays
  std::string format;       // "PCM 16-bit mono 22050 Hz", when the checks read it
  std::string problem;      // why it plays nothing, when it does not
};

// The pieces of a platform the windowless host takes as they are.
struct Readers {
  // The host's own bitmap loading: the file read and checked by hosts/files,
  // then decoded; throws forms::RuntimeError naming the file, as the host does.
  std::function<forms::Image(const std::string& path)> bitmap;
  // The host's own judgement of a wave file, as its player would take it.
  std::function<SoundVerdict(const std::string& path)> sound;
};

// The Linux hosts' readers (hosts/headless/linux_readers.cpp, in
// tesk_host_headless): Qt's BMP decoder and the libsndfile wave reader.
Readers LinuxReaders();

struct Config {
  forms::ScreenMetrics screen{15.0f, 15.0f, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
  forms::DoubleClickSettings doubleClick{500, 4};
  forms::AppInfo app{"", '/', "Ombrix Tesk Skin", 1, 0};
  // Whether the system takes the drags the runtime offers (a Wayland
  // compositor does; by default the program places its window itself).
  bool systemTakesDrags = false;
};

class HeadlessHost : public forms::Host {
 public:
  explicit HeadlessHost(Config config = {}, Readers readers = LinuxReaders());

  // Where what the system does to the window is posted (nothing is, unattached).
  void attach(forms::HostEvents& events) { events_ = &events; }
  // What the system does to the window, as a window manager or the task bar
  // would: the window changes, then the host posts the fact.
  void systemMinimizes();
  void systemRestores();     // shows a minimized window again
  void systemMaximizes();    // onto the work area
  void systemUnmaximizes();  // takes a window it maximized back to normal
  // Gives the window a size (no less than the minimum asked, as a window
  // manager honours its size hints).
  void systemSizes(int32_t width, int32_t height);
  // The screens change (a resolution, a task bar, the density): the metrics
  // are these from now on, and the fact is posted.
  void systemChangesScreens(const forms::ScreenMetrics& screen);
  // The metrics change with no fact posted yet (the window manager may act
  // on the change before the program hears of it).
  void setScreen(const forms::ScreenMetrics& screen) { config_.screen = screen; }

  // --- The record of host calls.
  const std::vector<std::string>& calls() const { return calls_; }
  // The calls that start with one of the prefixes, in order.
  std::vector<std::string> callsStartingWith(
      std::initializer_list<std::string_view> prefixes) const;
  void clearCalls() { calls_.clear(); }

  // --- Scripted modal answers. The popup's answer is the index of the
  // chosen entry, or -1 for none (the default). Both run while the modal
  // call is open, so they may look at what the window shows at that moment.
  std::function<int(const std::vector<forms::MenuEntry>&)> onPopupMenu;
  std::function<void(const forms::MessageBoxRequest&)> onMessageBox;

  // --- The text measure: by default 7 pixels per character (UTF-8 code
  // point) and 19 pixels high. Replace it to give captions any size.
  std::function<forms::TextExtent(const std::string&, const forms::Font&)> measure;
  // Replaces the block glyphs with real drawing (the arguments of drawText).
  std::function<void(forms::Image&, const forms::PixelRect&, int32_t, int32_t, const std::string&,
                     const forms::Font&, forms::Pixel)>
      draw;

  // --- The virtual clock (milliseconds); sounds play against it.
  uint64_t now() const { return nowMs_; }
  void advance(uint64_t ms) { nowMs_ += ms; }

  // --- What the real window would show.
  const forms::Image& presented() const { return presented_; }
  // The presented image with the pixels outside the shape made 0 (transparent).
  forms::Image visible() const;
  const forms::Region& shape() const { return shape_; }
  const forms::PixelRect& geometry() const { return geometry_; }
  int32_t minimumWidth() const { return minimumWidth_; }
  int32_t minimumHeight() const { return minimumHeight_; }
  forms::WindowState state() const { return state_; }
  // Geometries asked while the window was minimized (the runtime never should).
  int geometriesWhileMinimized() const { return geometriesWhileMinimized_; }
  const std::string& caption() const { return caption_; }
  forms::MousePointer cursor() const { return cursor_; }
  bool windowShown() const { return shown_; }
  bool programEnded() const { return ended_; }
  int exitCode() const { return exitCode_; }
  const std::string& lastErrorReport() const { return lastError_; }
  // The accessible tree last pushed (no parts before the first).
  const forms::AccessibleTree& accessibleTree() const { return accessibleTree_; }
  // The sound playing now, if any (empty when silent).
  std::string playingSound() const;

  // Writes an image as PNG (for looking at what a test composed; through Qt,
  // in tesk_host_headless).
  static bool savePng(const forms::Image& image, const std::string& path);

  // --- forms::Host
  forms::ScreenMetrics screenMetrics() override { return config_.screen; }
  forms::DoubleClickSettings doubleClickSettings() override { return config_.doubleClick; }
  forms::AppInfo appInfo() override { return config_.app; }
  void setWindowGeometry(const forms::PixelRect& frame) override;
  void setWindowState(forms::WindowState state) override;
  void setWindowCaption(const std::string& caption) override;
  void setWindowMinimumSize(int32_t width, int32_t height) override;
  void setWindowShape(const forms::Region& shape) override;
  void setCursor(forms::MousePointer pointer) override;
  void showWindow() override;
  void present(const forms::Image& composite, const forms::PixelRect& dirty) override;
  bool startSystemMove() override;
  bool startSystemResize(forms::WindowEdges edges) override;
  forms::Image loadBitmap(const std::string& path) override;
  forms::TextExtent measureText(const std::string& text, const forms::Font& font) override;
  void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                const std::string& text, const forms::Font& font, forms::Pixel color) override;
  int popupMenu(const std::vector<forms::MenuEntry>& entries) override;
  int popupMenuAt(const std::vector<forms::MenuEntry>& entries, int32_t screenX,
                  int32_t screenY) override;
  void setAccessibleTree(const forms::AccessibleTree& tree,
                         const forms::AccessibleChanges& changes) override;
  void messageBox(const forms::MessageBoxRequest& box) override;
  void beep() override;
  void playSound(const forms::SoundRequest& sound) override;
  void reportError(const forms::RuntimeError& error) override;
  void endProgram(int exitCode) override;

 private:
  void record(std::string line) { calls_.push_back(std::move(line)); }
  int showMenu(const std::vector<forms::MenuEntry>& entries, const std::string& where);

  Config config_;
  Readers readers_;
  forms::HostEvents* events_ = nullptr;
  std::vector<std::string> calls_;
  uint64_t nowMs_ = 1000;
  forms::Image presented_;
  forms::Region shape_;
  forms::PixelRect geometry_;
  int32_t minimumWidth_ = 0, minimumHeight_ = 0;
  forms::WindowState state_ = forms::WindowState::Normal;
  int geometriesWhileMinimized_ = 0;
  std::string caption_;
  forms::MousePointer cursor_ = forms::MousePointer::Default;
  bool shown_ = false, ended_ = false;
  int exitCode_ = 0;
  std::string lastError_;
  forms::AccessibleTree accessibleTree_;
  std::string soundPath_;
  uint64_t soundEndsAt_ = 0;
};

}  // namespace headless
