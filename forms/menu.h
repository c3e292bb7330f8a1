// A menu item: a caption, visibility, a Click handler and child items. A
// top-level item's children form the popup that PopupMenu shows.
#pragma once

#include <string>
#include <vector>

#include "forms/element.h"

namespace forms {

class Menu {
 public:
  Menu(std::string name, std::string caption, bool visible = true)
      : name_(std::move(name)), caption_(std::move(caption)), visible_(visible) {}
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  EventHandler Click;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c) { caption_ = std::move(c); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool isSeparator() const { return caption_ == "-"; }

  void add(Menu& child) { children_.push_back(&child); }
  const std::vector<Menu*>& children() const { return children_; }

 private:
  std::string name_;
  std::string caption_;
  bool visible_;
  std::vector<Menu*> children_;
};

}  // namespace forms
