#include "platform/headless/headless_platform.h"

#include "platform/edit_keys.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

bool isButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::AutoRadioButton ||
           kind == ControlKind::RadioButton;
}

bool isRadio(ControlKind kind) {
    return kind == ControlKind::AutoRadioButton || kind == ControlKind::RadioButton;
}

bool isStatic(ControlKind kind) {
    return kind == ControlKind::StaticLeft || kind == ControlKind::StaticCenter;
}

// A caption as it is read out: "&&" is an ampersand, a single '&' only marks the mnemonic.
std::string withoutMnemonic(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        out.push_back(text[i]);
    }
    return out;
}

bool menuHas(std::span<const MenuItem> items, int command) {
    for (const MenuItem& item : items) {
        if (!item.popup.empty()) {
            if (menuHas(item.popup, command)) {
                return true;
            }
        } else if (item.command != 0 && item.command == command) {
            return true;
        }
    }
    return false;
}

int virtualKeyOf(int ch) {
    switch (ch) {
    case kVkBack:
    case kVkTab:
    case kVkReturn:
    case kVkEscape:
    case kVkSpace:
        return ch;
    default:
        return kVkOther;
    }
}

} // namespace

// ---- HeadlessWindow ----

HeadlessWindow::HeadlessWindow(HeadlessPlatform& platform, std::uint64_t serial, const DialogTemplate& tmpl,
                               WindowHandler& handler, WindowOptions options, HeadlessWindow* owner,
                               bool modal)
    : platform_(platform), serial_(serial), tmpl_(tmpl), handler_(handler), options_(options), owner_(owner),
      modal_(modal) {
    controls_.reserve(tmpl.controls.size());
    for (const ControlTemplate& c : tmpl.controls) {
        Control& control = controls_.emplace_back();
        control.tmpl = &c;
        control.text = c.text;
    }
    // The dialog manager's start: the first tab stop has the focus.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].tmpl->style & kTabStop) {
            focus_ = static_cast<int>(i);
            break;
        }
    }
}

int HeadlessWindow::indexOf(ControlId id) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].tmpl->id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HeadlessWindow::Control* HeadlessWindow::find(ControlId id) {
    int i = indexOf(id);
    return i < 0 ? nullptr : &controls_[static_cast<std::size_t>(i)];
}

const HeadlessWindow::Control* HeadlessWindow::find(ControlId id) const {
    int i = indexOf(id);
    return i < 0 ? nullptr : &controls_[static_cast<std::size_t>(i)];
}

bool HeadlessWindow::hasControl(ControlId id) const {
    return find(id) != nullptr;
}

std::string HeadlessWindow::text(ControlId id) const {
    const Control* c = find(id);
    return c ? c->text : std::string();
}

void HeadlessWindow::setText(ControlId id, std::string_view text) {
    if (Control* c = find(id)) {
        // A push button named otherwise than its caption shows a value (a display): its new
        // text is said, but only when it changed.
        const bool shownValue = c->tmpl->kind == ControlKind::PushButton && c->accessibleName &&
                                *c->accessibleName != withoutMnemonic(text) && c->text != text;
        c->text = text;
        if ((isStatic(c->tmpl->kind) || shownValue) && alive_) {
            platform_.announcements_.push_back(AnnouncementRecord{AnnouncementRecord::Kind::TextChange,
                                                                  std::string(name()), id, c->text,
                                                                  std::string(), platform_.nextSeq()});
        }
    }
}

void HeadlessWindow::setAccessibleName(ControlId id, std::string_view name) {
    if (Control* c = find(id)) {
        c->accessibleName = std::string(name);
    }
}

void HeadlessWindow::setToolTip(ControlId id, std::string_view tip) {
    if (Control* c = find(id)) {
        c->toolTip = tip;
    }
}

void HeadlessWindow::setEditMenu(ControlId id, std::span<const EditCommand> entries) {
    if (Control* c = find(id)) {
        c->editMenu = entries;
    }
}

std::string HeadlessWindow::accessibleName(ControlId id) const {
    const Control* c = find(id);
    if (!c) {
        return {};
    }
    return c->accessibleName ? *c->accessibleName : withoutMnemonic(c->text);
}

std::string HeadlessWindow::toolTip(ControlId id) const {
    const Control* c = find(id);
    return c ? c->toolTip : std::string();
}

std::span<const EditCommand> HeadlessWindow::editMenu(ControlId id) const {
    const Control* c = find(id);
    return c ? c->editMenu : std::span<const EditCommand>();
}

bool HeadlessWindow::isChecked(ControlId id) const {
    const Control* c = find(id);
    return c && c->checked;
}

void HeadlessWindow::setChecked(ControlId id, bool checked) {
    Control* c = find(id);
    if (c && isRadio(c->tmpl->kind)) {
        c->checked = checked;
    }
}

void HeadlessWindow::checkRadioButton(ControlId first, ControlId last, ControlId check) {
    for (Control& c : controls_) {
        if (isRadio(c.tmpl->kind) && c.tmpl->id >= first && c.tmpl->id <= last) {
            c.checked = false;
        }
    }
    setChecked(check, true);
}

void HeadlessWindow::setPushed(ControlId id, bool pushed) {
    if (Control* c = find(id)) {
        c->pushed = pushed;
    }
}

bool HeadlessWindow::isPushed(ControlId id) const {
    const Control* c = find(id);
    return c && c->pushed;
}

void HeadlessWindow::flash(ControlId id, int times, std::function<void()> then) {
    platform_.flashButton(*this, id, times, std::move(then));
}

void HeadlessWindow::setScrollRange(ControlId id, int low, int high) {
    if (Control* c = find(id)) {
        if (low > high) {
            std::swap(low, high);
        }
        c->low = low;
        c->high = high;
        c->pos = std::clamp(c->pos, low, high);
    }
}

void HeadlessWindow::setScrollPos(ControlId id, int pos) {
    if (Control* c = find(id)) {
        c->pos = std::clamp(pos, c->low, c->high);
    }
}

int HeadlessWindow::scrollPos(ControlId id) const {
    const Control* c = find(id);
    return c ? c->pos : 0;
}

std::pair<int, int> HeadlessWindow::scrollRange(ControlId id) const {
    const Control* c = find(id);
    return c ? std::pair{c->low, c->high} : std::pair{0, 0};
}

void HeadlessWindow::focusWindow() {
    focus_ = -1;
}

void HeadlessWindow::focusControl(ControlId id) {
    int i = indexOf(id);
    if (i >= 0) {
        focus_ = i;
    }
}

std::optional<ControlId> HeadlessWindow::focus() const {
    if (focus_ < 0) {
        return std::nullopt;
    }
    return controls_[static_cast<std::size_t>(focus_)].tmpl->id;
}

void HeadlessWindow::setAccelerators(std::span<const Accelerator> table) {
    accel_ = table;
}

void HeadlessWindow::show() {
    if (!visible_) {
        visible_ = true;
        paintPending_ = true;
    }
}

void HeadlessWindow::destroy() {
    platform_.destroyWindow(*this);
}

bool HeadlessWindow::isEnabled() const {
    for (HeadlessWindow* w : platform_.windows()) {
        if (w->modal_ && w->owner_ == this) {
            return false;
        }
    }
    return true;
}

std::vector<ControlId> HeadlessWindow::checkedIds() const {
    std::vector<ControlId> ids;
    for (const Control& c : controls_) {
        if (c.checked) {
            ids.push_back(c.tmpl->id);
        }
    }
    return ids;
}

// ---- HeadlessPlatform ----

HeadlessPlatform::HeadlessPlatform() = default;

// Handlers may already be gone when the platform is: windows are freed without onDestroy.
HeadlessPlatform::~HeadlessPlatform() = default;

template <class F> void HeadlessPlatform::dispatch(F&& call) {
    ++depth_;
    call();
    --depth_;
    if (depth_ == 0) {
        settle();
    }
}

void HeadlessPlatform::settle() {
    ++depth_;
    while (!endings_.empty()) {
        auto [serial, result] = endings_.front();
        endings_.pop_front();
        finishDialog(serial, result);
    }
    --depth_;
    if (!draining_) {
        drain();
    }
}

void HeadlessPlatform::drain() {
    draining_ = true;
    while (!queue_.empty() && depth_ == 0 && pendingFlashes_.empty()) {
        Input input = std::move(queue_.front());
        queue_.pop_front();
        dispatch([&] { input(); });
    }
    draining_ = false;
}

HeadlessWindow* HeadlessPlatform::byId(std::uint64_t serial) const {
    for (const auto& w : windows_) {
        if (w->serial_ == serial && w->alive_) {
            return w.get();
        }
    }
    return nullptr;
}

HeadlessWindow* HeadlessPlatform::target(std::uint64_t serial) const {
    HeadlessWindow* w = byId(serial);
    return w && w->isEnabled() ? w : nullptr;
}

bool HeadlessPlatform::deliver(Window& window, std::function<bool(HeadlessWindow&)> input) {
    std::uint64_t serial = of(window).serial_;
    auto run = [this, serial, input = std::move(input)] {
        HeadlessWindow* w = target(serial);
        return w && input(*w);
    };
    if (depth_ > 0 || draining_ || !pendingFlashes_.empty()) {
        if (!byId(serial)) {
            return false;
        }
        queue_.emplace_back(std::move(run));
        return true;
    }
    pump();
    bool taken = false;
    dispatch([&] { taken = run(); });
    return taken;
}

Window& HeadlessPlatform::createWindow(const DialogTemplate& tmpl, WindowHandler& handler,
                                       WindowOptions options) {
    windows_.push_back(std::unique_ptr<HeadlessWindow>(
        new HeadlessWindow(*this, ++serials_, tmpl, handler, options, nullptr, false)));
    HeadlessWindow& w = *windows_.back();
    dispatch([&] {
        handler.onInit(w);
        if ((tmpl.style & kVisible) && w.alive_) {
            w.show();
        }
    });
    return w;
}

Window& HeadlessPlatform::openModal(const DialogTemplate& tmpl, Window& owner, WindowHandler& handler,
                                    std::function<void(int result)> ended) {
    windows_.push_back(std::unique_ptr<HeadlessWindow>(
        new HeadlessWindow(*this, ++serials_, tmpl, handler, WindowOptions{}, &of(owner), true)));
    HeadlessWindow& w = *windows_.back();
    w.ended_ = std::move(ended);
    dispatch([&] {
        handler.onInit(w);
        if (w.alive_) {
            w.show();
        }
    });
    return w;
}

void HeadlessPlatform::endDialog(Window& dialog, int result) {
    HeadlessWindow& w = of(dialog);
    if (!w.alive_ || !w.modal_) {
        return;
    }
    for (const auto& e : endings_) {
        if (e.first == w.serial_) {
            return;
        }
    }
    endings_.emplace_back(w.serial_, result);
    if (depth_ == 0) {
        settle();
    }
}

void HeadlessPlatform::finishDialog(std::uint64_t serial, int result) {
    HeadlessWindow* w = byId(serial);
    if (!w) {
        return;
    }
    std::function<void(int)> ended = std::move(w->ended_);
    destroyWindow(*w);
    if (ended) {
        dispatch([&] { ended(result); });
    }
}

void HeadlessPlatform::destroyWindow(HeadlessWindow& w) {
    if (!w.alive_) {
        return;
    }
    dispatch([&] {
        // Dialogs owned by the window go first; their `ended` is not called.
        for (HeadlessWindow* other : windows()) {
            if (other->owner_ == &w && other->alive_) {
                other->ended_ = nullptr;
                destroyWindow(*other);
            }
        }
        w.alive_ = false;
        w.visible_ = false;
        w.handler_.onDestroy(w);
        auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& p) { return p.get() == &w; });
        if (it != windows_.end()) {
            graveyard_.push_back(std::move(*it));
            windows_.erase(it);
        }
        std::erase_if(pendingFlashes_, [&](const PendingFlash& f) { return f.window == w.serial_; });
    });
}

void HeadlessPlatform::messageBox(Window* owner, std::string_view text, std::string_view caption) {
    BoxRecord box{std::string(caption), std::string(text),
                  owner ? std::string(owner->dialogTemplate().name) : std::string(), nextSeq()};
    boxes_.push_back(box);
    announcements_.push_back(
        AnnouncementRecord{AnnouncementRecord::Kind::Alert, box.owner, 0, box.text, box.caption, nextSeq()});
    if (boxCallback_) {
        dispatch([&] { boxCallback_(box); });
    }
}

void HeadlessPlatform::beep() {
    beeps_.push_back(BeepRecord{nextSeq()});
}

void HeadlessPlatform::help(Window* owner, std::string_view file, HelpCommand command, unsigned long data) {
    help_.push_back(HelpRecord{std::string(file), command, data,
                               owner ? std::string(owner->dialogTemplate().name) : std::string(), nextSeq()});
}

int HeadlessPlatform::run() {
    pump();
    return quitCode_;
}

void HeadlessPlatform::quit(int code) {
    quitCalled_ = true;
    quitCode_ = code;
}

void HeadlessPlatform::clearRecords() {
    boxes_.clear();
    help_.clear();
    flashes_.clear();
    beeps_.clear();
    announcements_.clear();
}

void HeadlessPlatform::setBoxCallback(std::function<void(const BoxRecord&)> callback) {
    boxCallback_ = std::move(callback);
}

void HeadlessPlatform::setFlashObserver(std::function<void(const FlashRecord&, HeadlessWindow&)> observer) {
    flashObserver_ = std::move(observer);
}

void HeadlessPlatform::setFlashDeferred(bool deferred) {
    flashDeferred_ = deferred;
}

void HeadlessPlatform::flashButton(HeadlessWindow& w, ControlId id, int times, std::function<void()> then) {
    int index = w.indexOf(id);
    if (index < 0 || !w.alive_) {
        if (then) {
            dispatch(then);
        }
        return;
    }
    FlashRecord record{std::string(w.name()), id, times, nextSeq()};
    flashes_.push_back(record);
    auto& control = w.controls_[static_cast<std::size_t>(index)];
    control.pushed = true;
    if (flashObserver_) {
        flashObserver_(record, w);
    }
    if (flashDeferred_) {
        pendingFlashes_.push_back(PendingFlash{w.serial_, index, std::move(then)});
        return;
    }
    control.pushed = false;
    if (then) {
        dispatch(then);
    }
}

void HeadlessPlatform::completeFlashes() {
    ++depth_;
    while (!pendingFlashes_.empty()) {
        PendingFlash f = std::move(pendingFlashes_.front());
        pendingFlashes_.pop_front();
        if (HeadlessWindow* w = byId(f.window)) {
            w->controls_[static_cast<std::size_t>(f.index)].pushed = false;
        }
        if (f.then) {
            f.then();
        }
    }
    --depth_;
    if (depth_ == 0) {
        settle();
    }
}

std::vector<HeadlessWindow*> HeadlessPlatform::windows() const {
    std::vector<HeadlessWindow*> list;
    for (const auto& w : windows_) {
        if (w->alive_) {
            list.push_back(w.get());
        }
    }
    return list;
}

HeadlessWindow* HeadlessPlatform::find(std::string_view templateName) const {
    for (const auto& w : windows_) {
        if (w->alive_ && w->name() == templateName) {
            return w.get();
        }
    }
    return nullptr;
}

HeadlessWindow* HeadlessPlatform::activeModal() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->alive_ && (*it)->modal_) {
            return it->get();
        }
    }
    return nullptr;
}

HeadlessWindow& HeadlessPlatform::of(Window& window) {
    auto* w = dynamic_cast<HeadlessWindow*>(&window);
    if (!w) {
        throw std::invalid_argument("not a headless window");
    }
    return *w;
}

void HeadlessPlatform::pump() {
    for (HeadlessWindow* w : windows()) {
        if (w->paintPending_ && w->visible_) {
            paintNow(*w);
        }
    }
}

void HeadlessPlatform::paintNow(HeadlessWindow& w) {
    w.paintPending_ = false;
    ++w.paints_;
    dispatch([&] { w.handler_.onPaint(w); });
}

bool HeadlessPlatform::clickNow(HeadlessWindow& w, int index) {
    auto& c = w.controls_[static_cast<std::size_t>(index)];
    ControlKind kind = c.tmpl->kind;
    if (kind == ControlKind::Edit) {
        w.focus_ = index;
        return true;
    }
    if (!isButton(kind)) {
        return false;
    }
    w.focus_ = index;
    if (kind == ControlKind::AutoRadioButton) {
        // A group runs from a control with kGroup (or the first control) to the next one.
        std::size_t first = static_cast<std::size_t>(index);
        while (first > 0 && !(w.controls_[first].tmpl->style & kGroup)) {
            --first;
        }
        for (std::size_t i = first; i < w.controls_.size(); ++i) {
            if (i > first && (w.controls_[i].tmpl->style & kGroup)) {
                break;
            }
            if (isRadio(w.controls_[i].tmpl->kind)) {
                w.controls_[i].checked = false;
            }
        }
        c.checked = true;
    }
    ControlId id = c.tmpl->id;
    dispatch([&] { w.handler_.onCommand(w, id, CommandSource::Control); });
    return true;
}

bool HeadlessPlatform::click(Window& window, ControlId id) {
    return deliver(window, [this, id](HeadlessWindow& w) {
        int index = w.indexOf(id);
        return index >= 0 && clickNow(w, index);
    });
}

bool HeadlessPlatform::keyNow(HeadlessWindow& w, int virtualKey, int ch, bool shift) {
    for (const Accelerator& a : w.accel_) {
        if (a.kind == AccelKind::VirtualKey && a.key == virtualKey) {
            dispatch([&] { w.handler_.onCommand(w, a.command, CommandSource::Accelerator); });
            return true;
        }
    }
    if (ch != 0) {
        for (const Accelerator& a : w.accel_) {
            if (a.kind == AccelKind::Char && a.key == ch) {
                dispatch([&] { w.handler_.onCommand(w, a.command, CommandSource::Accelerator); });
                return true;
            }
        }
    }
    if (!w.options_.dialogKeys) {
        if (ch <= 0 || ch > 255) {
            return false;
        }
        dispatch([&] { w.handler_.onChar(w, ch); });
        return true;
    }
    switch (virtualKey) {
    case kVkEscape:
        dispatch([&] { w.handler_.onCommand(w, kIdCancel, CommandSource::DialogKey); });
        return true;
    case kVkReturn:
        dispatch([&] { w.handler_.onCommand(w, kIdOk, CommandSource::DialogKey); });
        return true;
    case kVkTab: {
        std::vector<int> stops;
        for (std::size_t i = 0; i < w.controls_.size(); ++i) {
            if (w.controls_[i].tmpl->style & kTabStop) {
                stops.push_back(static_cast<int>(i));
            }
        }
        if (stops.empty()) {
            return true;
        }
        auto at = std::find(stops.begin(), stops.end(), w.focus_);
        if (at == stops.end()) {
            w.focus_ = shift ? stops.back() : stops.front();
        } else {
            std::size_t k = static_cast<std::size_t>(at - stops.begin());
            k = shift ? (k + stops.size() - 1) % stops.size() : (k + 1) % stops.size();
            w.focus_ = stops[k];
        }
        return true;
    }
    default:
        break;
    }
    if (w.focus_ < 0) {
        return false;
    }
    auto& focused = w.controls_[static_cast<std::size_t>(w.focus_)];
    if (virtualKey == kVkSpace && isButton(focused.tmpl->kind)) {
        return clickNow(w, w.focus_);
    }
    if (focused.tmpl->kind == ControlKind::Edit) {
        if (ch == 8) {
            if (!focused.text.empty()) {
                focused.text.pop_back();
            }
            return true;
        }
        if (ch >= 32 && ch <= 255 && ch != 127) {
            focused.text.push_back(static_cast<char>(ch));
            return true;
        }
    }
    return false;
}

bool HeadlessPlatform::key(Window& window, int virtualKey, int ch, bool shift) {
    return deliver(window, [=, this](HeadlessWindow& w) { return keyNow(w, virtualKey, ch, shift); });
}

bool HeadlessPlatform::editFieldShortcut(std::string& field, EditCommand command) {
    // The field's own editing, in short: whole-text copy, paste at the end, no undo history.
    if (command == EditCommand::Copy) {
        clipboard_ = field;
    } else if (command == EditCommand::Paste) {
        for (char c : clipboard_) {
            if (static_cast<unsigned char>(c) >= 32 && c != 127) {
                field.push_back(c);
            }
        }
    }
    return true;
}

bool HeadlessPlatform::editNow(HeadlessWindow& w, EditCommand command) {
    dispatch([&] { w.handler_.onEdit(w, command); });
    return true;
}

bool HeadlessPlatform::shortcut(Window& window, char letter, bool shift) {
    int code = static_cast<unsigned char>(letter);
    if (std::optional<EditCommand> command = editCommandForCtrlKey(code, shift)) {
        return deliver(window, [=, this](HeadlessWindow& w) {
            if (w.focus_ >= 0 &&
                w.controls_[static_cast<std::size_t>(w.focus_)].tmpl->kind == ControlKind::Edit) {
                return editFieldShortcut(w.controls_[static_cast<std::size_t>(w.focus_)].text, *command);
            }
            return editNow(w, *command);
        });
    }
    return key(window, kVkOther, ctrlCharacterOf(code), shift);
}

bool HeadlessPlatform::edit(Window& window, EditCommand command) {
    return deliver(window, [=, this](HeadlessWindow& w) { return editNow(w, command); });
}

bool HeadlessPlatform::chooseEditMenu(Window& window, ControlId id, EditCommand command) {
    return deliver(window, [=, this](HeadlessWindow& w) {
        std::span<const EditCommand> entries = w.editMenu(id);
        if (std::find(entries.begin(), entries.end(), command) == entries.end()) {
            return false;
        }
        return editNow(w, command);
    });
}

bool HeadlessPlatform::typeChar(Window& window, int ch) {
    return key(window, virtualKeyOf(ch), ch);
}

bool HeadlessPlatform::typeText(Window& window, std::string_view text) {
    bool all = true;
    for (char c : text) {
        all = typeChar(window, static_cast<unsigned char>(c)) && all;
    }
    return all;
}

bool HeadlessPlatform::scrollNow(HeadlessWindow& w, ControlId id, ScrollAction action, int thumbPos,
                                 bool end) {
    auto* c = w.find(id);
    if (!c || c->tmpl->kind != ControlKind::VScrollBar) {
        return false;
    }
    int pos = c->pos;
    switch (action) {
    case ScrollAction::LineUp:
        pos -= 1;
        break;
    case ScrollAction::LineDown:
        pos += 1;
        break;
    case ScrollAction::PageUp:
        pos -= 10;
        break;
    case ScrollAction::PageDown:
        pos += 10;
        break;
    case ScrollAction::ThumbTrack:
    case ScrollAction::ThumbPosition:
        pos = thumbPos;
        break;
    case ScrollAction::Top:
        pos = c->low;
        break;
    case ScrollAction::Bottom:
        pos = c->high;
        break;
    case ScrollAction::EndScroll:
        break;
    }
    c->pos = std::clamp(pos, c->low, c->high);
    std::uint64_t serial = w.serial_;
    dispatch([&] { w.handler_.onScroll(w, id, action); });
    if (end && action != ScrollAction::ThumbTrack && action != ScrollAction::EndScroll) {
        if (HeadlessWindow* still = byId(serial)) {
            dispatch([&] { still->handler_.onScroll(*still, id, ScrollAction::EndScroll); });
        }
    }
    return true;
}

bool HeadlessPlatform::scroll(Window& window, ControlId id, ScrollAction action, int thumbPos) {
    return deliver(window, [=, this](HeadlessWindow& w) { return scrollNow(w, id, action, thumbPos, true); });
}

bool HeadlessPlatform::dragThumb(Window& window, ControlId id, std::span<const int> positions) {
    std::vector<int> list(positions.begin(), positions.end());
    return deliver(window, [this, id, list](HeadlessWindow& w) {
        if (list.empty()) {
            return false;
        }
        std::uint64_t serial = w.serial_;
        for (int pos : list) {
            HeadlessWindow* still = byId(serial);
            if (!still || !scrollNow(*still, id, ScrollAction::ThumbTrack, pos, false)) {
                return false;
            }
        }
        HeadlessWindow* still = byId(serial);
        return still && scrollNow(*still, id, ScrollAction::ThumbPosition, list.back(), true);
    });
}

bool HeadlessPlatform::menu(Window& window, int command) {
    return deliver(window, [this, command](HeadlessWindow& w) {
        if (!menuHas(w.tmpl_.menu, command)) {
            return false;
        }
        dispatch([&] { w.handler_.onCommand(w, command, CommandSource::Menu); });
        return true;
    });
}

bool HeadlessPlatform::command(Window& window, ControlId id, CommandSource source) {
    return deliver(window, [this, id, source](HeadlessWindow& w) {
        dispatch([&] { w.handler_.onCommand(w, id, source); });
        return true;
    });
}

bool HeadlessPlatform::paint(Window& window) {
    HeadlessWindow& w = of(window);
    if (!w.alive_) {
        return false;
    }
    paintNow(w);
    return true;
}

bool HeadlessPlatform::close(Window& window) {
    return deliver(window, [this](HeadlessWindow& w) {
        if (!(w.tmpl_.style & kSysMenu)) {
            return false;
        }
        if (w.modal_) {
            dispatch([&] { w.handler_.onCommand(w, kIdCancel, CommandSource::DialogKey); });
        } else {
            destroyWindow(w);
        }
        return true;
    });
}

bool HeadlessPlatform::setEditText(Window& window, ControlId id, std::string_view text) {
    std::string copy(text);
    return deliver(window, [id, copy](HeadlessWindow& w) {
        auto* c = w.find(id);
        if (!c || c->tmpl->kind != ControlKind::Edit) {
            return false;
        }
        c->text = copy;
        return true;
    });
}

} // namespace platform
