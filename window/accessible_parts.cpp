// What assistive technologies and the keyboard find of the main window: the
// icon, a menu button, and the three caption buttons, left to right as they
// are drawn (the order Tab visits them). Each one's default action is a
// click on it, so the icon opens the icon menu with its passive look and the
// buttons show their clicked images and play their sounds.
//
// The names are Russian, the language of the program's own commands (its
// menu reads "О программе" and "Выход"): a screen reader says the buttons in
// the same language as the entries of the menu they lead to. They are the
// words a Russian Windows uses for a window's own buttons and actions; the
// maximize button says restore while the window is maximized, as the
// platform's does.
#include "window/frm_main.h"

namespace window {

namespace {

constexpr std::string_view kIconName = "Меню окна";  // the window menu
constexpr std::string_view kMinimizeName = "Свернуть";
constexpr std::string_view kMaximizeName = "Развернуть";
constexpr std::string_view kRestoreName = "Восстановить";
constexpr std::string_view kCloseName = "Закрыть";

constexpr const char* kOpenAction = "Открыть";  // the menu button's: open
constexpr const char* kPressAction = "Нажать";  // a push button's: press

}  // namespace

void FrmMain::DescribeAccessibleParts() {
  forms::AccessibleParts& parts = accessibleParts();
  parts.add({&pctIco, forms::AccessibleRole::MenuButton, [] { return kIconName; }, kOpenAction});
  parts.add(
      {&pctMin, forms::AccessibleRole::PushButton, [] { return kMinimizeName; }, kPressAction});
  parts.add({&pctMax, forms::AccessibleRole::PushButton,
             [this] {
               return WindowState() == forms::WindowState::Maximized ? kRestoreName : kMaximizeName;
             },
             kPressAction});
  parts.add(
      {&pctClose, forms::AccessibleRole::PushButton, [] { return kCloseName; }, kPressAction});
}

}  // namespace window
