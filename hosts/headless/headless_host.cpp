/*
 * Plays the part of a window system in memory: calls from the runtime change plain fields and
 * leave a line of text, which tests compare. The system... methods go the other way, changing the
 * fields first and posting the event after, so a handler that queries the host finds the new
 * state; they leave no line in the record. Time moves only through advance(), and sound playback
 * is just an end time held against that clock. Menus, message boxes, text and file reading go to
 * plugged functions, with fixed fallbacks for menus, message boxes and text.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "forms/runtime_error.h"

namespace headless {

namespace {

std::string RectText(const forms::PixelRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts as
// one. Measuring and drawing both use it, so the block glyphs fill exactly the width measured by
// default.
size_t CodePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// "sync" appears only when none of the three flags is asked; a request with just noDefault reads
// "nodefault".
std::string SoundFlagsText(const forms::SoundRequest& sound) {
  std::string text;
  auto add = [&text](bool asked, const char* name) {
    if (!asked) return;
    if (!text.empty()) text += ',';
    text += name;
  };
  add(sound.asynchronous, "async");
  add(sound.noDefault, "nodefault");
  add(sound.dontInterrupt, "nostop");
  return text.empty() ? "sync" : text;
}

const char* IconText(forms::MessageIcon icon) {
  switch (icon) {
    case forms::MessageIcon::Information:
      return "information";
    case forms::MessageIcon::Warning:
      return "warning";
    case forms::MessageIcon::Error:
      return "error";
    case forms::MessageIcon::Question:
      return "question";
    case forms::MessageIcon::NoIcon:
      // Leaves the switch for the "none" below, which a value outside the enumeration gets as
      // well.
      break;
  }
  return "none";
}

std::string ShapeText(const forms::Region& shape) {
  if (shape.empty()) return "none";
  std::string text = RectText(shape.bounds());
  if (const auto& r = shape.roundRect()) {
    text += " roundrect " + std::to_string(r->x1) + "," + std::to_string(r->y1) + "," +
            std::to_string(r->x2) + "," + std::to_string(r->y2) + "," +
            std::to_string(r->ellipseWidth) + "," + std::to_string(r->ellipseHeight);
  }
  return text;
}

}  // namespace

HeadlessHost::HeadlessHost(Config config, Readers readers)
    : config_(std::move(config)), readers_(std::move(readers)) {}

void HeadlessHost::systemMinimizes() {
  state_ = forms::WindowState::Minimized;
  if (events_ != nullptr) events_->PostWindowMinimized();
}

void HeadlessHost::systemRestores() {
  // Only a minimized window changes state, but the event is posted in either case. The state
  // before minimizing is not kept, so a window maximized and then minimized comes back as Normal.
  if (state_ == forms::WindowState::Minimized) state_ = forms::WindowState::Normal;
  if (events_ != nullptr) events_->PostWindowRestored();
}

void HeadlessHost::systemMaximizes() {
  state_ = forms::WindowState::Maximized;
  // The former frame is not remembered: after systemUnmaximizes the geometry is still the work
  // area, until a new one is set.
  geometry_ = config_.screen.workArea;
  if (events_ != nullptr) events_->PostWindowMaximized();
}

void HeadlessHost::systemUnmaximizes() {
  if (state_ == forms::WindowState::Maximized) state_ = forms::WindowState::Normal;
  if (events_ != nullptr) events_->PostWindowUnmaximized();
}

void HeadlessHost::systemSizes(int32_t width, int32_t height) {
  // With a minimum of 200x100, asking for 150x300 gives 200x300, and that clamped size is what
  // gets posted. The position stays as it was.
  geometry_.width = std::max(width, minimumWidth_);
  geometry_.height = std::max(height, minimumHeight_);
  if (events_ != nullptr) events_->PostWindowSized(geometry_.width, geometry_.height);
}

void HeadlessHost::systemChangesScreens(const forms::ScreenMetrics& screen) {
  config_.screen = screen;
  if (events_ != nullptr) events_->PostScreensChanged();
}

std::vector<std::string> HeadlessHost::callsStartingWith(
    std::initializer_list<std::string_view> prefixes) const {
  std::vector<std::string> out;
  for (const std::string& call : calls_)
    for (std::string_view p : prefixes)
      if (call.compare(0, p.size(), p) == 0) {
        out.push_back(call);
        // One match is enough; without the break, a call matching two prefixes would be listed
        // twice.
        break;
      }
  return out;
}

// An empty shape means an unshaped window, so nothing is cut out then. Works on a copy; the
// presented image keeps its pixels outside the shape.
forms::Image HeadlessHost::visible() const {
  forms::Image out = presented_;
  for (int32_t y = 0; y < out.height(); ++y)
    for (int32_t x = 0; x < out.width(); ++x)
      if (!shape_.empty() && !shape_.contains(x, y)) out.set(x, y, 0);
  return out;
}

std::string HeadlessHost::playingSound() const {
  // The end time is exclusive: a 500 ms sound started at 1000 is heard up to 1499 and is over at
  // 1500. The path is not cleared when a sound ends, so it means something only together with this
  // test.
  return nowMs_ < soundEndsAt_ ? soundPath_ : std::string();
}

void HeadlessHost::setWindowGeometry(const forms::PixelRect& frame) {
  // The call is counted, not refused: the geometry below is still taken and recorded.
  if (state_ == forms::WindowState::Minimized) ++geometriesWhileMinimized_;
  geometry_ = frame;
  record("SetGeometry " + RectText(frame));
}

void HeadlessHost::setWindowState(forms::WindowState state) {
  state_ = state;
  // Records the enumerator's number, so renumbering WindowState changes the recorded text.
  record("SetState " + std::to_string(int(state)));
}

void HeadlessHost::setWindowCaption(const std::string& caption) {
  caption_ = caption;
  record("SetCaption " + caption);
}

void HeadlessHost::setWindowMinimumSize(int32_t width, int32_t height) {
  minimumWidth_ = width;
  minimumHeight_ = height;
  record("SetMinimumSize " + std::to_string(width) + "x" + std::to_string(height));
}

void HeadlessHost::setWindowShape(const forms::Region& shape) {
  shape_ = shape;
  record("SetShape " + ShapeText(shape));
}

void HeadlessHost::setCursor(forms::MousePointer pointer) {
  cursor_ = pointer;
  record("SetCursor " + std::to_string(int(pointer)));
}

void HeadlessHost::showWindow() {
  shown_ = true;
  record("ShowWindow");
}

bool HeadlessHost::startSystemMove() {
  record(std::string("SystemMove ") + (config_.systemTakesDrags ? "taken" : "refused"));
  return config_.systemTakesDrags;
}

bool HeadlessHost::startSystemResize(forms::WindowEdges edges) {
  std::string names;
  // The order of this list fixes the order in the record: left and bottom together always read
  // "l,b".
  for (const auto& [edge, name] : {std::pair{forms::WindowEdges::Left, "l"},
                                   {forms::WindowEdges::Top, "t"},
                                   {forms::WindowEdges::Right, "r"},
                                   {forms::WindowEdges::Bottom, "b"}})
    if (forms::Holds(edges, edge)) names += names.empty() ? name : std::string(",") + name;
  record("SystemResize " + names + (config_.systemTakesDrags ? " taken" : " refused"));
  return config_.systemTakesDrags;
}

void HeadlessHost::present(const forms::Image& composite, const forms::PixelRect& dirty) {
  // Like a real window's backing store: what still fits stays, the rest is
  // black until the runtime presents it.
  presented_.resize(composite.width(), composite.height(), 0);
  // Copies only the dirty rectangle, to the same place. A change the runtime leaves out of it
  // therefore stays invisible in presented(), as it would on a real window.
  presented_.copyFrom(composite, dirty.x, dirty.y, dirty.width, dirty.height, dirty.x, dirty.y, 0);
  record("Present " + RectText(dirty));
}

forms::Image HeadlessHost::loadBitmap(const std::string& path) {
  // Recorded before reading, so a load that throws still shows in calls().
  record("LoadBitmap " + path);
  return readers_.bitmap(path);
}

forms::TextExtent HeadlessHost::measureText(const std::string& text, const forms::Font& font) {
  if (measure) return measure(text, font);
  // Four characters give 28x19; empty text is 0 wide but still 19 high.
  return {int32_t(7 * CodePoints(text)), 19};
}

void HeadlessHost::drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x,
                            int32_t y, const std::string& text, const forms::Font& font,
                            forms::Pixel color) {
  if (draw) {
    draw(target, clip, x, y, text, font, color);
    return;
  }
  // Block glyphs: each character a 5 x 11 box in its 7-pixel cell, so a
  // dump shows where the text lies and its colour.
  const forms::TextExtent extent = measureText(text, font);
  const size_t n = CodePoints(text);
  // Derived from the measured width, so the boxes follow a plugged measure: 28 pixels for 4
  // characters give cells of 7, and a remainder is dropped. Empty text must not reach the
  // division.
  const int32_t cell = n == 0 ? 0 : extent.width / int32_t(n);
  size_t index = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    if (c != ' ') {
      // With x = 10 and cells of 7, the third character (index 2) starts at 10 + 14 + 1 = 25 and
      // is 5 wide, leaving a pixel free on either side. The max keeps a very narrow cell visible.
      const forms::PixelRect glyph{x + int32_t(index) * cell + 1, y + 4, std::max(cell - 2, 1), 11};
      target.fill(forms::Intersect(glyph, clip), color);
    }
    // Spaces advance the index too, though they draw nothing; continuation bytes were skipped
    // above and do not.
    ++index;
  }
}

int HeadlessHost::popupMenu(const std::vector<forms::MenuEntry>& entries) {
  return showMenu(entries, "");
}

int HeadlessHost::popupMenuAt(const std::vector<forms::MenuEntry>& entries, int32_t screenX,
                              int32_t screenY) {
  return showMenu(entries, " at " + std::to_string(screenX) + "," + std::to_string(screenY));
}

int HeadlessHost::showMenu(const std::vector<forms::MenuEntry>& entries, const std::string& where) {
  std::string line = "PopupMenu ";
  for (size_t i = 0; i < entries.size(); ++i)
    line += (i ? "|" : "") + (entries[i].separator ? std::string("-") : entries[i].caption);
  // Recorded before the answer is asked, so the handler finds its own menu in calls(), and
  // whatever calls it causes come after it.
  record(line + where);
  return onPopupMenu ? onPopupMenu(entries) : -1;
}

void HeadlessHost::setAccessibleTree(const forms::AccessibleTree& tree,
                                     const forms::AccessibleChanges& changes) {
  // The tree is stored before the early return, so accessibleTree() is current even when nothing
  // is announced.
  accessibleTree_ = tree;
  if (changes.rebuilt) return;  // nothing is news in the first tree
  // The numbers index the parts of the new tree, so the recorded name is the one after the change.
  for (size_t part : changes.renamed)
    record("AccessibleName " + std::to_string(part) + " " + tree.parts[part].name);
  if (changes.focusMoved) record("AccessibleFocus " + std::to_string(tree.focus));
}

void HeadlessHost::messageBox(const forms::MessageBoxRequest& box) {
  record("MessageBox " + box.title + "|" + box.text + "|" + IconText(box.icon) + " ok");
  if (onMessageBox) onMessageBox(box);
}

void HeadlessHost::beep() { record("Beep"); }

void HeadlessHost::playSound(const forms::SoundRequest& sound) {
  // Every request is judged, as the players read every file they are given.
  const SoundVerdict verdict = readers_.sound(sound.path);
  std::string outcome;
  // A don't-interrupt request is dropped before its verdict counts, so even an unplayable file
  // reads "dropped" while another sound plays. With a sound running from 1000 to 1300, such a
  // request is dropped at 1200 and can start at 1300. Without the flag, a playable file replaces
  // the current sound at once.
  if (sound.dontInterrupt && nowMs_ < soundEndsAt_) {
    outcome = "dropped";
  } else if (verdict.plays) {
    soundPath_ = sound.path;
    soundEndsAt_ = nowMs_ + verdict.durationMs;
    outcome = "started";
  } else {
    // An unplayable file leaves the sound already playing untouched.
    outcome = "silent";
  }
  record("PlaySound " + sound.path + " " + SoundFlagsText(sound) + " " + outcome);
}

void HeadlessHost::reportError(const forms::RuntimeError& error) {
  lastError_ = error.report();
  record("ReportError " + lastError_);
}

// Only notes the end and returns to the caller; the process goes on, and later host calls are
// still recorded.
void HeadlessHost::endProgram(int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
  shown_ = false;
  record("EndProgram " + std::to_string(exitCode));
}

}  // namespace headless
