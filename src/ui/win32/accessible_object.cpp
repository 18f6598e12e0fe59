/*
 * Serves a window's IAccessible from an AccessibleModel. AccessibleHost makes one AccessibleObject
 * at the first client-area WM_GETOBJECT and hands it out through LresultFromObject. Each getter
 * first clears its out-parameter and then goes through Connected, which answers E_FAIL once the
 * object is cut off and turns C++ exceptions into HRESULTs. Most getters also go through ForChild,
 * which checks the child id against the model's ChildCount before the model is asked. Small
 * helpers turn the model's texts and ids into BSTRs and VARIANTs, and report empty texts and
 * absent ids as S_FALSE.
 */
#include "ui/win32/accessible_object.h"

#include <new>

#include "ui/win32/failure_boundary.h"

namespace tolvane {

// Ignores the child id, so every child gets the whole window's rectangle in screen coordinates. A
// failed GetWindowRect leaves the rectangle all zero.
RECT AccessibleModel::Location(long) const {
  RECT rect{};
  GetWindowRect(Window(), &rect);
  return rect;
}

// Goes through the virtual Location, so a model that overrides only Location changes the hit area
// too. This default never names a child.
std::optional<long> AccessibleModel::HitTest(POINT screen) const {
  const RECT rect = Location(CHILDID_SELF);
  if (!PtInRect(&rect, screen)) return std::nullopt;
  return CHILDID_SELF;
}

// GetFocus answers for this thread's queue. A focused child window of the window gives nullopt
// here, and so does any other focused window.
std::optional<long> AccessibleModel::Focus() const {
  if (GetFocus() != Window()) return std::nullopt;
  return CHILDID_SELF;
}

// Reference-counted by its clients, which may live in other processes and
// hold it after the window has gone; the model is reached only while
// connected. Calls come on the window's thread: from other processes through
// its message loop, in-process directly.
class AccessibleObject final : public IAccessible, public IOleWindow {
 public:
  explicit AccessibleObject(AccessibleModel& model) : model_(&model) {}
  // From here every call that goes through Connected returns E_FAIL. The object itself lives on
  // until its last Release.
  void Disconnect() { model_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  // Interlocked, so AddRef and Release keep the count consistent even if they are reached from
  // more than one thread.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: clients reach the object through IAccessible's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  // There is no type library. GetTypeInfoCount reports 0 and these calls refuse, so the IDispatch
  // route leads nowhere.
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  // Names and values can't be set. These calls answer E_NOTIMPL while connected and E_FAIL after
  // Disconnect, like the other calls.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return model_ ? E_NOTIMPL : E_FAIL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return model_ ? E_NOTIMPL : E_FAIL; }

  // IOleWindow: WindowFromAccessibleObject asks it.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  // Private, so the object can be deleted only by Release, never on the stack or by a direct
  // delete.
  ~AccessibleObject() = default;

  // Runs `answer` with the model while connected; no C++ exception crosses
  // into the caller.
  template <class Answer>
  HRESULT Connected(Answer&& answer) const;
  // The same for a call about one child: E_INVALIDARG for an id that names
  // neither the window nor one of its children.
  template <class Answer>
  HRESULT ForChild(const VARIANT& child, Answer&& answer) const;

  // Null once disconnected. Every use reads it through Connected, which checks it.
  AccessibleModel* model_;
  // Starts at 1 for the reference its creator holds.
  LONG references_ = 1;
};

namespace {

// A text as COM hands it over; an empty one is missing (S_FALSE, null).
HRESULT ToBstr(const std::wstring& text, BSTR* out) {
  *out = nullptr;
  // For example, an empty Name gives S_FALSE with a null BSTR, which the client reads as no name
  // rather than as an empty one.
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  // SysAllocStringLen copies exactly size characters, so embedded NULs are kept.
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ToVariant(long value, VARIANT* out) {
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

// A child id, or nothing (S_FALSE, VT_EMPTY).
HRESULT ToVariant(const std::optional<long>& child, VARIANT* out) {
  // The caller has already run VariantInit, so the out value stays VT_EMPTY here.
  if (!child) return S_FALSE;
  return ToVariant(*child, out);
}

}  // namespace

template <class Answer>
HRESULT AccessibleObject::Connected(Answer&& answer) const {
  // Checked before the try, so a disconnected object answers E_FAIL without touching the model.
  if (model_ == nullptr) return E_FAIL;
  // No exception may leave a COM method. bad_alloc becomes E_OUTOFMEMORY and anything else becomes
  // E_FAIL, and both are logged first.
  try {
    return answer(*model_);
  } catch (const std::bad_alloc&) {
    win32::LogFailure(L"an accessible object", std::current_exception());
    return E_OUTOFMEMORY;
  } catch (...) {
    win32::LogFailure(L"an accessible object", std::current_exception());
    return E_FAIL;
  }
}

template <class Answer>
HRESULT AccessibleObject::ForChild(const VARIANT& child, Answer&& answer) const {
  return Connected([&](AccessibleModel& model) -> HRESULT {
    // Only VT_I4 ids are taken. A VT_EMPTY or any other variant type is refused.
    if (child.vt != VT_I4) return E_INVALIDARG;
    const long id = child.lVal;
    // For example, with ChildCount 3 the ids CHILDID_SELF, 1, 2 and 3 pass, while 4 or -1 give
    // E_INVALIDARG. With the default count of 0, only CHILDID_SELF passes.
    if (id != CHILDID_SELF && (id < 1 || id > model.ChildCount())) return E_INVALIDARG;
    return answer(model, id);
  });
}

HRESULT AccessibleObject::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  // IUnknown and IDispatch resolve to the IAccessible base, so every query for identity returns
  // the same pointer. IOleWindow gets its own base pointer.
  if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
  } else if (id == __uuidof(IOleWindow)) {
    *object = static_cast<IOleWindow*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Each successful query hands out a new reference, which the caller must Release.
  AddRef();
  return S_OK;
}

ULONG AccessibleObject::Release() {
  const LONG left = InterlockedDecrement(&references_);
  // The last reference deletes the object. Release never touches the model, so it works just as
  // well after Disconnect.
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  return Connected([&](AccessibleModel& model) {
    // The parent is the system's standard object for the same window's OBJID_WINDOW, written
    // straight into the caller's pointer.
    return AccessibleObjectFromWindow(model.Window(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
  });
}

HRESULT AccessibleObject::get_accChildCount(long* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return Connected([&](AccessibleModel& model) {
    *count = model.ChildCount();
    return S_OK;
  });
}

// The children are simple elements, reached through their parent.
HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // A valid child id gives S_FALSE with a null object, which tells the client to ask this object
  // about the child. CHILDID_SELF itself is refused.
  return ForChild(child, [](AccessibleModel&, long id) { return id == CHILDID_SELF ? E_INVALIDARG : S_FALSE; });
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  return ForChild(child, [&](AccessibleModel& model, long id) { return ToBstr(model.Name(id), name); });
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  // No element has a value. The id is still checked first, so a bad id gives E_INVALIDARG rather
  // than DISP_E_MEMBERNOTFOUND.
  return ForChild(child, [](AccessibleModel&, long) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = nullptr;
  return ForChild(child, [&](AccessibleModel& model, long id) { return ToBstr(model.Description(id), description); });
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  // If ForChild refuses, role stays VT_EMPTY, so no stale value reaches the caller.
  VariantInit(role);
  return ForChild(child, [&](AccessibleModel& model, long id) { return ToVariant(model.Role(id), role); });
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  VariantInit(state);
  return ForChild(child, [&](AccessibleModel& model, long id) { return ToVariant(model.State(id), state); });
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help) {
  if (help == nullptr) return E_POINTER;
  *help = nullptr;
  return ForChild(child, [](AccessibleModel&, long) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
  if (file == nullptr || topic == nullptr) return E_POINTER;
  *file = nullptr;
  *topic = 0;
  // Both outs are cleared before the check, so a refused call leaves nothing for the caller to
  // free.
  return ForChild(child, [](AccessibleModel&, long) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (shortcut == nullptr) return E_POINTER;
  *shortcut = nullptr;
  return ForChild(child, [&](AccessibleModel& model, long id) { return ToBstr(model.KeyboardShortcut(id), shortcut); });
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  // The focus isn't asked per child, so there is no id to check and only the connection is needed.
  return Connected([&](AccessibleModel& model) { return ToVariant(model.Focus(), focus); });
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  return Connected([&](AccessibleModel& model) { return ToVariant(model.Selection(), selection); });
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  return ForChild(child, [&](AccessibleModel& model, long id) { return ToBstr(model.DefaultAction(id), action); });
}

HRESULT AccessibleObject::accSelect(long flags, VARIANT child) {
  // flags go to the model unchecked, and so does the result. The default model answers
  // DISP_E_MEMBERNOTFOUND.
  return ForChild(child, [&](AccessibleModel& model, long id) { return model.Select(flags, id); });
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  // Turns the model's screen rectangle into an origin and a size. For example, a RECT from 10,20
  // to 110,70 gives left 10, top 20, width 100 and height 50.
  return ForChild(child, [&](AccessibleModel& model, long id) {
    const RECT rect = model.Location(id);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  });
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  // Only the start id is checked. The id the model returns goes out as it stands, and nullopt
  // gives S_FALSE with end left VT_EMPTY.
  return ForChild(start, [&](AccessibleModel& model, long id) { return ToVariant(model.Navigate(direction, id), end); });
}

HRESULT AccessibleObject::accHitTest(long x, long y, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  // x and y are screen coordinates, handed to the model as one POINT. There is no child id to
  // check.
  return Connected([&](AccessibleModel& model) { return ToVariant(model.HitTest({x, y}), child); });
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
  // The model decides the result, for example E_FAIL while the window takes no input.
  return ForChild(child, [](AccessibleModel& model, long id) { return model.DoDefaultAction(id); });
}

HRESULT AccessibleObject::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = nullptr;
  // Refused after Disconnect, so WindowFromAccessibleObject gets no window from an object that has
  // been cut off.
  return Connected([&](AccessibleModel& model) {
    *window = model.Window();
    return S_OK;
  });
}

AccessibleHost::AccessibleHost(AccessibleModel& model) : model_(model) {}

// Runs Disconnect, so clients that still hold the object can't reach the model once the host is
// gone.
AccessibleHost::~AccessibleHost() { Disconnect(); }

// LresultFromObject takes a reference of its own for the client that asked;
// a failure comes back as its error code, which the client reads as such.
LRESULT AccessibleHost::Answer(WPARAM wParam) {
  // Made once, on the first request, and kept for later ones. nothrow turns a failed allocation
  // into a null object instead of an exception.
  if (!object_) object_.reset(new (std::nothrow) AccessibleObject(model_));
  // A 0 answer to WM_GETOBJECT leaves the client with the system's default object for the window.
  if (!object_) return 0;
  // wParam is passed on as the message gave it, because LresultFromObject needs it to serve the
  // asking client.
  return LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object_.get()));
}

// Clients in other processes get their calls refused by COM from now on;
// those in this one hold the object itself, which answers E_FAIL.
void AccessibleHost::Disconnect() {
  // Later calls do nothing once the object has been released.
  if (!object_) return;
  // The object is cut off from the model before COM drops outside clients, so holders in this
  // process get E_FAIL from here on.
  object_.get()->Disconnect();
  // Drops the connections of clients in other processes, along with the references COM holds for
  // them.
  CoDisconnectObject(static_cast<IAccessible*>(object_.get()), 0);
  // Releases the host's own reference. The object lives on for as long as clients in this process
  // hold theirs.
  object_.reset();
}

}  // namespace tolvane
