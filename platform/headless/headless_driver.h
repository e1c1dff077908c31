// The contract suite's driver for the headless backend: its input API as it is.
#pragma once

#include "platform/headless/headless_platform.h"
#include "platform/testing/backend_driver.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

class HeadlessDriver {
  public:
    static constexpr bool kReportsRefusal = true;

    Platform& platform() { return platform_; }
    HeadlessPlatform& headless() { return platform_; }

    Window& open(const DialogTemplate& t, WindowHandler& h, WindowOptions o = {}) {
        Window& w = platform_.createWindow(t, h, o);
        w.show();
        platform_.pump();
        return w;
    }
    void waitShown(Window&) { platform_.pump(); }
    bool click(Window& w, ControlId id) { return platform_.click(w, id); }
    bool key(Window& w, int vk, int ch, bool shift = false) { return platform_.key(w, vk, ch, shift); }
    bool typeText(Window& w, std::string_view text) { return platform_.typeText(w, text); }
    bool shortcut(Window& w, char letter, bool shift = false) { return platform_.shortcut(w, letter, shift); }
    bool scroll(Window& w, ControlId id, ScrollAction a, int thumb = 0) {
        return platform_.scroll(w, id, a, thumb);
    }
    bool dragThumb(Window& w, ControlId id, std::span<const int> positions) {
        return platform_.dragThumb(w, id, positions);
    }
    bool menu(Window& w, int command) { return platform_.menu(w, command); }
    bool chooseEditMenu(Window& w, ControlId id, EditCommand c) { return platform_.chooseEditMenu(w, id, c); }
    bool close(Window& w) { return platform_.close(w); }
    std::optional<ControlId> focus(Window& w) { return HeadlessPlatform::of(w).focus(); }
    std::string accessibleName(Window& w, ControlId id) { return HeadlessPlatform::of(w).accessibleName(id); }
    std::string toolTip(Window& w, ControlId id) { return HeadlessPlatform::of(w).toolTip(id); }
    std::optional<ControlId> labelledBy(Window& w, ControlId id) {
        return HeadlessPlatform::of(w).labelledBy(id);
    }
    std::string description(Window& w, ControlId id) {
        return HeadlessPlatform::of(w).accessibleDescription(id);
    }

    void holdFlashes() { platform_.setFlashDeferred(true); }
    bool flashPending() { return platform_.flashPending(); }
    void finishFlashes() {
        while (platform_.flashPending()) {
            platform_.completeFlashes();
        }
    }

    void onBox(std::function<void(const BoxSeen&)> hook) {
        platform_.setBoxCallback([hook = std::move(hook)](const BoxRecord& b) {
            hook(BoxSeen{b.caption, b.text, b.owner});
        });
    }

    bool startHearing() {
        from_ = platform_.announcements().size();
        return true;
    }
    std::vector<Heard> heard() {
        std::vector<Heard> out;
        const auto& all = platform_.announcements();
        for (std::size_t i = from_; i < all.size(); ++i) {
            const AnnouncementRecord& a = all[i];
            out.push_back(a.kind == AnnouncementRecord::Kind::Alert
                              ? Heard{Heard::Kind::Alert, 0, a.text, a.caption}
                              : Heard{Heard::Kind::TextChange, a.id, a.text, {}});
        }
        return out;
    }

  private:
    HeadlessPlatform platform_;
    std::size_t from_ = 0;
};

} // namespace platform::testing
