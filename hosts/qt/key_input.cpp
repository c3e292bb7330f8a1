/*
 * Translates Qt key codes into the runtime's keys through one stateless switch, folding paired
 * codes into a single key.
 */
#include "hosts/qt/key_input.h"

#include <Qt>

namespace qthost {

std::optional<forms::Key> KeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return forms::Key::Tab;
    case Qt::Key_Space:
      return forms::Key::Space;
    case Qt::Key_Return:
    // Qt gives the keypad's Enter this code and the main key Return.
    case Qt::Key_Enter:
      return forms::Key::Enter;
    case Qt::Key_F10:
      return forms::Key::F10;
    case Qt::Key_Menu:
      return forms::Key::Menu;
    default:
      return std::nullopt;
  }
}

}  // namespace qthost
