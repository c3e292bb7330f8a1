/*
 * Serves a window's parts to accessibility clients through one COM object and tells those clients
 * when the parts change. WindowAccessibility owns the shared state: update() stores the newest
 * tree there, answer() creates the object on the first request and hands it out, and the object's
 * methods read the tree when called. A part's index in the tree is also its MSAA child id, with 0
 * for the window itself. Actions and focus requests go back to the window as posted messages.
 * Clients may keep the object after the window is gone, so disconnect() must cut it off before the
 * state is deleted.
 */
#include "hosts/win32/accessible_client.h"

#include <string>

#include "hosts/win32/oleacc_api.h"
#include "hosts/win32/utf.h"

namespace win32host {

// Stops the build if the message number declared with the class drifts from the one meant here.
static_assert(WindowAccessibility::kActionMessage == WM_APP + 19);

// What the object reads, shared with the window's side; the object outlives
// the window while a client still holds it, with `window` null then.
struct AccessibleState {
  explicit AccessibleState(const forms::DeviceScale& s) : scale(s) {}
  HWND window = nullptr;
  forms::AccessibleTree tree;
  forms::DeviceScale scale;
  OleAccessibility ole;
  // Set by answer() and not cleared afterwards; update() sends location events only once it is
  // true.
  bool asked = false;  // a client has had the object
};

namespace {

// Only a VT_I4 variant carries a child id here; an empty variant or an object reference is
// refused.
bool IsChild(const VARIANT& id) { return id.vt == VT_I4; }

// The window part, and a role not listed, is reported as a client area, which matches the
// OBJID_CLIENT object that answer() hands out.
LONG Role(forms::AccessibleRole role) {
  switch (role) {
    case forms::AccessibleRole::MenuButton:
      return ROLE_SYSTEM_BUTTONMENU;
    case forms::AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case forms::AccessibleRole::Window:
      break;
  }
  return ROLE_SYSTEM_CLIENT;
}

void SetI4(VARIANT* out, LONG value) {
  out->vt = VT_I4;
  out->lVal = value;
}

// Sets the type without VariantClear: an out parameter may arrive uninitialised, and clearing it
// could free a garbage pointer.
void SetEmpty(VARIANT* out) { out->vt = VT_EMPTY; }

}  // namespace

// The COM object clients hold. Its lifetime follows its reference count, not the window's, and it
// borrows the state without owning it.
class ClientObject final : public IAccessible, public IOleWindow {
 public:
  explicit ClientObject(AccessibleState* state) : state_(state) {}
  void disconnect() { state_ = nullptr; }

  // --- IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // Both bases bring their own IUnknown, so IUnknown is always answered through the IAccessible
    // side: COM compares that pointer to tell whether two interfaces belong to one object.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID_IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (IsEqualIID(iid, IID_IOleWindow)) {
      *out = static_cast<IOleWindow*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // Keep the count the decrement returned: after the delete, or after another holder's release,
    // references_ may no longer be read.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return ULONG(left);
  }

  // --- IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = state_ != nullptr ? state_->window : nullptr;
    return *window != nullptr ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // --- IDispatch: no type information; clients call the methods below.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // --- IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    // The window itself, as the system's proxy gives it.
    return state_->ole.accessibleObjectFromWindow(state_->window, DWORD(OBJID_WINDOW),
                                                  IID_IDispatch, reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    // Part 0 is the window itself and not a child, so a tree of three parts reports two children.
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    *count = long(parts().size()) - 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override {
    if (child == nullptr) return E_POINTER;
    *child = nullptr;
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    // The parts are simple elements of this object, not objects of their own.
    return valid(id) && id.lVal != CHILDID_SELF ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    return text(id, name, [](const forms::AccessiblePart& p) { return p.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override {
    return none(id, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* description) override {
    return none(id, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    SetEmpty(role);
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    if (!valid(id)) return E_INVALIDARG;
    SetI4(role, Role(parts()[size_t(id.lVal)].role));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    SetEmpty(state);
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    if (!valid(id)) return E_INVALIDARG;
    const forms::AccessibleTree& tree = state_->tree;
    const size_t part = size_t(id.lVal);
    // FOCUSABLE is given to the window and its parts alike. FOCUSED needs both the system focus on
    // this window and the tree's focus on this part, so at most one part has it.
    LONG bits = STATE_SYSTEM_FOCUSABLE;
    if (GetFocus() == state_->window && tree.focus == part) bits |= STATE_SYSTEM_FOCUSED;
    if (!tree.visible) bits |= STATE_SYSTEM_INVISIBLE;
    if (tree.parts[part].role == forms::AccessibleRole::MenuButton) bits |= STATE_SYSTEM_HASPOPUP;
    SetI4(state, bits);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override { return none(id, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    // Neither the id nor the connection is looked at, since the answer is the same for all: no
    // help topic, with both outputs cleared where given.
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) override {
    // The system menu's key, which opens the icon's menu here.
    return text(id, shortcut, [](const forms::AccessiblePart& p) {
      return p.role == forms::AccessibleRole::MenuButton ? std::string("Alt+Space") : std::string();
    });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    SetEmpty(focus);
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    // The tree remembers a focused part even while another window has the focus, so the window is
    // asked first.
    if (GetFocus() != state_->window) return S_FALSE;
    SetI4(focus, LONG(state_->tree.focus));  // CHILDID_SELF: the window itself
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    SetEmpty(selection);
    return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
    return text(id, action, [](const forms::AccessiblePart& p) { return p.action; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT id) override {
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    if (!valid(id)) return E_INVALIDARG;
    // Taking the focus is the one selection supported; other flags are ignored when they come with
    // it and refused when they come alone.
    if ((flags & SELFLAG_TAKEFOCUS) == 0) return DISP_E_MEMBERNOTFOUND;
    SetForegroundWindow(state_->window);
    SetFocus(state_->window);
    // The window gets the system focus at once; which part has it inside the window is settled
    // later, when the posted message is handled.
    post(size_t(id.lVal), WindowAccessibility::kFocusRequest);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT id) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
      return E_POINTER;
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    if (!valid(id)) return E_INVALIDARG;
    // Device pixels of the screen: the process is aware of the density.
    const forms::PixelRect device = state_->scale.toDevice(parts()[size_t(id.lVal)].place);
    *left = device.x;
    *top = device.y;
    *width = device.width;
    *height = device.height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    SetEmpty(end);
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    if (!valid(start)) return E_INVALIDARG;
    // With three parts, last is 2: NEXT from 1 gives 2, NEXT from 2 gives 0, PREVIOUS from 1 gives
    // 0. A result of 0 stands for nowhere to go, as the window is never a target.
    const LONG last = LONG(parts().size()) - 1, from = start.lVal;
    LONG to = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        to = from == CHILDID_SELF ? 1 : 0;
        break;
      case NAVDIR_LASTCHILD:
        to = from == CHILDID_SELF ? last : 0;
        break;
      case NAVDIR_NEXT:
      case NAVDIR_RIGHT:
        to = from != CHILDID_SELF && from < last ? from + 1 : 0;
        break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_LEFT:
        to = from > 1 ? from - 1 : 0;
        break;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // Also catches a window without parts: FIRSTCHILD gives 1 while last is 0, so the answer is
    // S_FALSE and not an id that does not exist.
    if (to < 1 || to > last) return S_FALSE;
    SetI4(end, to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* id) override {
    if (id == nullptr) return E_POINTER;
    SetEmpty(id);
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    // Clients pass device pixels, while places are kept in logical units; accLocation converts the
    // other way.
    const int32_t lx = state_->scale.toLogical(int32_t(x)),
                  ly = state_->scale.toLogical(int32_t(y));
    const auto& all = parts();
    // Parts are tried before the window, whose place would otherwise claim points that lie on
    // them. Where two parts overlap, the lower index wins.
    for (size_t part = 1; part < all.size(); ++part) {
      if (all[part].place.contains(lx, ly)) {
        SetI4(id, LONG(part));
        return S_OK;
      }
    }
    if (!all.empty() && all[forms::kAccessibleWindow].place.contains(lx, ly)) {
      SetI4(id, CHILDID_SELF);
      return S_OK;
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    if (!valid(id)) return E_INVALIDARG;
    // A part without an action is refused here, so the window is not sent a message with nothing
    // to run.
    if (parts()[size_t(id.lVal)].action.empty()) return DISP_E_MEMBERNOTFOUND;
    post(size_t(id.lVal), 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so that outside code cannot delete the object or put it on the stack; Release() is
  // the way it ends.
  ~ClientObject() = default;

  // Methods that use the window or the tree must test this first, as parts() and valid() follow
  // state_ unchecked.
  bool connected() const { return state_ != nullptr && state_->window != nullptr; }
  const std::vector<forms::AccessiblePart>& parts() const { return state_->tree.parts; }
  bool valid(const VARIANT& id) const {
    // The type is tested before lVal is read. With three parts, ids 0 to 2 pass, while 3 and -1
    // are refused; callers then index parts() without a further check.
    return IsChild(id) && id.lVal >= 0 && size_t(id.lVal) < parts().size();
  }
  // The runtime runs the action from the window's message loop: the client
  // is answered first, whatever the action opens.
  void post(size_t part, intptr_t kind) {
    // The second value tells the requests apart: kFocusRequest moves the focus, 0 runs the part's
    // action.
    PostMessageW(state_->window, WindowAccessibility::kActionMessage, WPARAM(part), LPARAM(kind));
  }
  // The common path of the string properties: `read` picks a part's string. An empty one gives
  // S_FALSE with a null output, and anything else a new BSTR, which the client frees by COM's
  // rules.
  template <typename Read>
  HRESULT text(const VARIANT& id, BSTR* out, Read read) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    if (!valid(id)) return E_INVALIDARG;
    const std::string value = read(parts()[size_t(id.lVal)]);
    if (value.empty()) return S_FALSE;
    *out = state_->ole.allocString(Widen(value).c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  // For properties no part has: a valid id gets S_FALSE and a null string, but a bad id or a lost
  // window is still reported as an error.
  HRESULT none(const VARIANT& id, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!connected()) return CO_E_OBJNOTCONNECTED;
    return valid(id) ? S_FALSE : E_INVALIDARG;
  }

  AccessibleState* state_;
  // The first reference belongs to WindowAccessibility, which gives it back in disconnect().
  LONG references_ = 1;
};

WindowAccessibility::WindowAccessibility(const forms::DeviceScale& scale)
    : state_(new AccessibleState(scale)) {}

WindowAccessibility::~WindowAccessibility() {
  // Must come before the delete: a client may still hold the object, whose pointer into the state
  // would then dangle.
  disconnect();
  delete state_;
}

void WindowAccessibility::disconnect() {
  state_->window = nullptr;
  if (object_ != nullptr) {
    // Cut off before releasing, since Release() deletes the object when no client holds it. May be
    // called again: object_ is null by then.
    object_->disconnect();
    object_->Release();
    object_ = nullptr;
  }
}

// Returns 0 for requests about other objects or when the OLE functions are not ready. Both
// 0xFFFFFFFC and 0xFFFFFFFFFFFFFFFC are taken as OBJID_CLIENT, because only the low 32 bits are
// compared.
intptr_t WindowAccessibility::answer(HWND window, uintptr_t wParam, intptr_t objectId) {
  // The id comes in the low 32 bits, sign-extended or not.
  if (LONG(DWORD(objectId)) != OBJID_CLIENT || !state_->ole.ready()) return 0;
  state_->window = window;
  // The same object serves later requests, so clients share one view; after a disconnect() a new
  // one is made.
  if (object_ == nullptr) object_ = new ClientObject(state_);
  state_->asked = true;
  return intptr_t(state_->ole.lresultFromObject(IID_IAccessible, WPARAM(wParam),
                                                static_cast<IAccessible*>(object_)));
}

void WindowAccessibility::update(HWND window, const forms::AccessibleTree& tree,
                                 const forms::AccessibleChanges& changes) {
  // Read before the tree is replaced, as the part that loses the focus needs an event too.
  const size_t focusBefore = state_->tree.focus;
  state_->tree = tree;
  // The new tree is stored even so, and clients that ask will read it, but no events are sent for
  // a rebuilt tree or without a window.
  if (changes.rebuilt || window == nullptr) return;
  state_->window = window;
  auto notify = [&](DWORD event, size_t part) {
    NotifyWinEvent(event, window, OBJID_CLIENT, LONG(part));  // CHILDID_SELF is part 0
  };
  for (size_t part : changes.renamed) notify(EVENT_OBJECT_NAMECHANGE, part);
  // Places change at every step of a drag: only once a client reads them.
  if (state_->asked)
    for (size_t part : changes.moved) notify(EVENT_OBJECT_LOCATIONCHANGE, part);
  // Focus events go out only while the window has the system focus; otherwise a screen reader
  // would announce a part the user is not on.
  if (changes.focusMoved && GetFocus() == window) {
    if (focusBefore != tree.focus) notify(EVENT_OBJECT_STATECHANGE, focusBefore);
    notify(EVENT_OBJECT_FOCUS, tree.focus);
  }
  if (changes.visibilityChanged)
    for (size_t part = 1; part < tree.parts.size(); ++part) notify(EVENT_OBJECT_STATECHANGE, part);
}

}  // namespace win32host
