#include "hosts/qt/qt_host.h"

#include <malloc.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>
#include <cstdio>
#include <utility>

#include "forms/runtime_error.h"
#include "hosts/qt/end_bound.h"
#include "hosts/qt/executable_folder.h"
#include "hosts/qt/window_icon.h"
#include "hosts/qtimage/bitmap_decoder.h"

namespace qthost {

namespace {

// Windows' double-click box when the platform gives none.
constexpr int kDefaultDoubleClickDistance = 4;

double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

forms::PixelRect ToPixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Message texts come with Windows line ends; a Qt label wants '\n'.
QString DisplayText(const std::string& text) {
  QString result = QString::fromStdString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

// Ctrl+C on a message box copies its text, as a Windows message box does.
class CopyTextOnCtrlC : public QObject {
 public:
  explicit CopyTextOnCtrlC(QString text) : text_(std::move(text)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(text_);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QString text_;
};

QMessageBox::Icon BoxIcon(forms::MessageIcon icon) {
  switch (icon) {
    case forms::MessageIcon::Information:
      return QMessageBox::Information;
    case forms::MessageIcon::Warning:
      return QMessageBox::Warning;
    case forms::MessageIcon::Error:
      return QMessageBox::Critical;
    case forms::MessageIcon::Question:
      return QMessageBox::Question;
    case forms::MessageIcon::NoIcon:
      break;
  }
  return QMessageBox::NoIcon;
}

// `over`, when given, is the window the box belongs to (it stays above it).
void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWindow* over) {
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  if (over != nullptr) {
    box.winId();  // the box's own window, to be tied to `over` before it shows
    box.windowHandle()->setTransientParent(over);
  }
  CopyTextOnCtrlC copier(text);
  box.installEventFilter(&copier);
  box.exec();
}

}  // namespace

QtHost::QtHost(forms::AppInfo app)
    : app_(std::move(app)),
      window_(std::make_unique<HostWindow>()),
      text_(ScreenDpi()),
      sound_(ExecutableFolder()) {
  // The audio output is made ready while the user looks at the first frame,
  // not before it: the first sound is then not late, nor is the window.
  window_->afterFirstFrame([this] {
    runFirstFrameTasks();
    // What start-up freed (font loading, decoding, the icon's buffers) goes
    // back to the system before the audio output's libraries come in.
    malloc_trim(0);
    sound_.prepare();
  });
}

QtHost::~QtHost() = default;

void QtHost::attach(forms::HostEvents& events) {
  window_->attach(events);
  screens_.attach(&events);
}

void QtHost::afterFirstFrame(std::function<void()> task) {
  if (firstFrameShown_) {
    task();
    return;
  }
  firstFrameTasks_.push_back(std::move(task));
}

void QtHost::setIcon(const QStringList& pngFiles) { SetWindowIcon(*window_, pngFiles); }

void QtHost::runFirstFrameTasks() {
  firstFrameShown_ = true;
  for (const std::function<void()>& task : std::exchange(firstFrameTasks_, {})) task();
}

forms::ScreenMetrics QtHost::screenMetrics() {
  forms::ScreenMetrics metrics;
  // The screen the window is on (the primary one until it is moved): where
  // a maximize goes and where its title bar is kept in reach.
  const QScreen* screen = window_->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return metrics;
  metrics.twipsPerPixelX = float(1440.0 / screen->logicalDotsPerInchX());
  metrics.twipsPerPixelY = float(1440.0 / screen->logicalDotsPerInchY());
  metrics.screen = ToPixelRect(screen->geometry());
  metrics.workArea = ToPixelRect(screen->availableGeometry());
  metrics.deviceScale = screen->devicePixelRatio();
  return metrics;
}

forms::DoubleClickSettings QtHost::doubleClickSettings() {
  const QStyleHints* hints = QGuiApplication::styleHints();
  forms::DoubleClickSettings settings;
  settings.timeMs = uint32_t(hints->mouseDoubleClickInterval());
  const int distance = hints->mouseDoubleClickDistance();
  settings.distancePx = distance > 0 ? distance : kDefaultDoubleClickDistance;
  return settings;
}

void QtHost::setWindowGeometry(const forms::PixelRect& frame) { window_->setFrame(frame); }

void QtHost::setWindowState(forms::WindowState state) { window_->applyState(state); }

void QtHost::setWindowCaption(const std::string& caption) {
  window_->setTitle(QString::fromStdString(caption));
}

void QtHost::setWindowMinimumSize(int32_t width, int32_t height) {
  window_->setMinimum(width, height);
}

void QtHost::setWindowShape(const forms::Region& shape) { window_->setShape(shape); }

void QtHost::setCursor(forms::MousePointer pointer) { window_->setPointer(pointer); }

void QtHost::showWindow() { window_->show(); }

void QtHost::present(const forms::Image& composite, const forms::PixelRect& dirty) {
  window_->present(composite, dirty);
}

bool QtHost::startSystemMove() { return window_->handMoveToSystem(); }

bool QtHost::startSystemResize(forms::WindowEdges edges) {
  return window_->handResizeToSystem(edges);
}

forms::Image QtHost::loadBitmap(const std::string& path) { return qtimage::DecodeBmpFile(path); }

forms::TextExtent QtHost::measureText(const std::string& text, const forms::Font& font) {
  return text_.measure(text, font);
}

void QtHost::drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                      const std::string& text, const forms::Font& font, forms::Pixel color) {
  text_.draw(target, clip, x, y, text, font, color);
}

int QtHost::popupMenu(const std::vector<forms::MenuEntry>& entries) {
  return showMenu(entries, QCursor::pos());
}

int QtHost::popupMenuAt(const std::vector<forms::MenuEntry>& entries, int32_t screenX,
                        int32_t screenY) {
  return showMenu(entries, QPoint(screenX, screenY));
}

void QtHost::setAccessibleTree(const forms::AccessibleTree& tree,
                               const forms::AccessibleChanges& changes) {
  window_->setAccessibleTree(tree, changes);
}

int QtHost::showMenu(const std::vector<forms::MenuEntry>& entries, const QPoint& at) {
  runFirstFrameTasks();  // a menu shows with what the window has once shown
  QMenu menu;
  std::vector<QAction*> actions;
  for (const forms::MenuEntry& entry : entries) {
    // Qt reads '&' as the access key, as the captions mean it.
    actions.push_back(entry.separator ? menu.addSeparator()
                                      : menu.addAction(QString::fromStdString(entry.caption)));
  }
  const QAction* chosen = menu.exec(at);
  for (size_t i = 0; i < actions.size(); ++i)
    if (chosen != nullptr && actions[i] == chosen) return int(i);
  return -1;
}

void QtHost::messageBox(const forms::MessageBoxRequest& box) {
  runFirstFrameTasks();
  // Every box has one OK button (MessageButtons has no other choice).
  ShowBox(BoxIcon(box.icon), QString::fromStdString(box.title), DisplayText(box.text),
          window_.get());
}

void QtHost::beep() { QApplication::beep(); }

void QtHost::playSound(const forms::SoundRequest& sound) {
  // Always in the background, and a missing or unplayable file is silence:
  // Qt has no default sound to fall back on and nothing here waits.
  sound_.play(sound.path, sound.dontInterrupt);
}

void QtHost::reportError(const forms::RuntimeError& error) {
  runFirstFrameTasks();  // a start-up error's box, too, has the program's icon
  const std::string report = error.report();
  std::fprintf(stderr, "%s\n", report.c_str());
  std::fflush(stderr);
  ShowBox(QMessageBox::Critical, QString::fromStdString(app_.productName), DisplayText(report),
          window_->isVisible() ? window_.get() : nullptr);
}

void QtHost::endProgram(int exitCode) {
  // From here the process is gone within the end's bound, whatever the
  // sound server does (end_bound.h).
  ArmEndWatchdog(kEndBoundMs, exitCode);
  window_->detach();
  screens_.attach(nullptr);
  // Exit once a started sound has been played out, with the audio output
  // already torn down; QCoreApplication::exit leaves every running event
  // loop, modal ones included.
  sound_.whenPlayedOut(kEndBoundMs - kEndTeardownMs,
                       [exitCode] { QCoreApplication::exit(exitCode); });
}

}  // namespace qthost
