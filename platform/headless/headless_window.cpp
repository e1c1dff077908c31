// The headless window: its controls' state and what a user would read from it.
#include "platform/headless/headless_platform.h"

#include "platform/dialog_rules.h"

#include <algorithm>
#include <utility>

namespace platform {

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
    focus_ = firstTabStop(tmpl.controls, tmpl.tabOrder);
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
        // A push button without a caption of its own shows a value (a display): its new text is
        // said, but only when it changed.
        const bool shownValue =
            c->tmpl->kind == ControlKind::PushButton && c->tmpl->text.empty() && c->text != text;
        c->text = text;
        if (id == selected_) {
            selected_ = 0; // a new text is no longer selected, as in a real field
        }
        if ((isStaticKind(c->tmpl->kind) || shownValue) && alive_) {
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

void HeadlessWindow::setAccessibleNameAt(std::size_t index, std::string_view name) {
    if (index < controls_.size()) {
        controls_[index].accessibleName = std::string(name);
    }
}

void HeadlessWindow::setAccessibleGroup(std::size_t first, std::size_t last, std::string_view name) {
    if (first <= last && last < controls_.size()) {
        groups_.push_back(Group{first, last, std::string(name)});
    }
}

void HeadlessWindow::announce(std::string_view text) {
    if (alive_) {
        platform_.announcements_.push_back(AnnouncementRecord{AnnouncementRecord::Kind::Spoken,
                                                              std::string(name()), 0, std::string(text),
                                                              std::string(), platform_.nextSeq()});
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

std::string HeadlessWindow::accessibleNameAt(std::size_t index) const {
    if (index >= controls_.size()) {
        return {};
    }
    const Control& c = controls_[index];
    return c.accessibleName ? *c.accessibleName : withoutMnemonic(c.text);
}

std::optional<ControlId> HeadlessWindow::labelledBy(ControlId id) const {
    const FieldTexts texts = fieldTextsOf(tmpl_.controls, indexOf(id));
    if (texts.label < 0) {
        return std::nullopt;
    }
    return tmpl_.controls[static_cast<std::size_t>(texts.label)].id;
}

std::string HeadlessWindow::accessibleDescription(ControlId id) const {
    std::string hints;
    for (int hint : fieldTextsOf(tmpl_.controls, indexOf(id)).hints) {
        hints += (hints.empty() ? "" : ", ") + controls_[static_cast<std::size_t>(hint)].text;
    }
    return hints.empty() ? toolTip(id) : hints;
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
    return c != nullptr && c->checked;
}

void HeadlessWindow::setChecked(ControlId id, bool checked) {
    Control* c = find(id);
    if (c && isRadioKind(c->tmpl->kind)) {
        c->checked = checked;
    }
}

void HeadlessWindow::checkRadioButton(ControlId first, ControlId last, ControlId check) {
    for (Control& c : controls_) {
        if (isRadioKind(c.tmpl->kind) && c.tmpl->id >= first && c.tmpl->id <= last) {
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
    return c != nullptr && c->pushed;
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

void HeadlessWindow::setFocusIndex(int index) {
    // An edit field that loses the focus loses its selection, as in a real field.
    if (index != focus_ && (index < 0 || controls_[static_cast<std::size_t>(index)].tmpl->id != selected_)) {
        selected_ = 0;
    }
    focus_ = index;
}

void HeadlessWindow::focusWindow() {
    setFocusIndex(-1);
}

void HeadlessWindow::focusControl(ControlId id) {
    int i = indexOf(id);
    if (i >= 0) {
        setFocusIndex(i);
    }
}

void HeadlessWindow::selectText(ControlId id) {
    const Control* c = find(id);
    if (c != nullptr && c->tmpl->kind == ControlKind::Edit) {
        selected_ = id;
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
    return std::ranges::none_of(platform_.windows(),
                                [this](const HeadlessWindow* w) { return w->modal_ && w->owner_ == this; });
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

} // namespace platform
