// The yardstick: a bare frameless Qt window of the program's start-up size
// that does what a window manager's resize and move would, with setGeometry
// for every pointer move: its right 2 px resize it, its top 25 px move it.
// It paints one fill (and, with --text, one line of text) and nothing else.
// On Wayland its edge drag is the compositor's (startSystemResize), as the
// program's is.
// Answers SIGUSR1 with the number of moves it followed (see move_count.h).
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "bench/move_count.h"

namespace {

constexpr int kEdge = 2;    // px: the right edge's width
constexpr int kTitle = 25;  // px: the title bar's height

class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool withText)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), withText_(withText) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x6B, 0x8C, 0xB5));
    if (withText_) {
      painter.setPen(Qt::white);
      painter.drawText(QPoint(160, 18), QStringLiteral("Tesk Skin v1.0"));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (at.x() >= width() - kEdge)
      drag_ = Drag::Edge;
    else if (at.y() < kTitle)
      drag_ = Drag::Title;
    requested_ = geometry();
    anchor_ = event->globalPosition().toPoint() - requested_.topLeft();
  }

  void mouseReleaseEvent(QMouseEvent*) override { drag_ = Drag::None; }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (drag_ == Drag::Edge && systemSizes_) {
      // As the program does on Wayland: the resize is the compositor's
      // from the drag's first movement on.
      drag_ = Drag::None;
      windowHandle()->startSystemResize(Qt::RightEdge);
      return;
    }
    const QPoint global = event->globalPosition().toPoint();
    QRect next = requested_.isValid() ? requested_ : geometry();
    if (drag_ == Drag::Edge)
      next.setWidth(global.x() - next.x() + kEdge);  // the edge's inner side under the pointer
    else if (drag_ == Drag::Title)
      next.moveTopLeft(global - anchor_);
    else
      return;
    // Against what was last asked: geometry() follows the X server's answer.
    if (next == requested_) return;
    bench::handledMoves.fetch_add(1);
    requested_ = next;
    setGeometry(next);
  }

 private:
  enum class Drag { None, Edge, Title };
  bool withText_;
  // A Wayland client may not size itself while the pointer drags an edge.
  const bool systemSizes_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  Drag drag_ = Drag::None;
  QPoint anchor_;
  QRect requested_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::AnswerCountRequests();
  const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QApplication application(argc, argv);
  // As the program does: every pointer move reaches the window.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  BareWindow window(withText);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  window.setGeometry((screen.width() - 465) / 2, (screen.height() - 256) / 2, 465, 256);
  window.show();
  return QApplication::exec();
}
