// The heart-rate-zone dialog: its procedure shows the zones of zones.h, explains a refusal in
// the dialog's message line and has the screen reader say the zones or the refusal.
#include "zuk/zones.h"
#include "zuk/zuk.h"

#include <array>
#include <variant>

namespace zuk {

namespace {

namespace zn = res::zones;

// In the order of ZonesField.
constexpr auto kZonesFieldIds = std::to_array<platform::ControlId>({zn::kAge, zn::kRest, zn::kMax});
static_assert(kZonesFieldIds.size() == static_cast<std::size_t>(ZonesField::Max) + 1);

void ShowZones(ZukState& s, platform::Window& hDlg) {
    const std::variant<Zones, ZonesRefusal> zones =
        HeartRateZones({hDlg.text(zn::kAge), hDlg.text(zn::kRest), hDlg.text(zn::kMax)});
    if (const ZonesRefusal* bad = std::get_if<ZonesRefusal>(&zones)) {
        SetChanged(hDlg, zn::kMessage, bad->line);
        RefuseField(s, hDlg, kZonesFieldIds[static_cast<std::size_t>(bad->field)]);
        hDlg.announce(bad->line);
        return;
    }
    SetChanged(hDlg, zn::kResult, std::get<Zones>(zones).text);
    SetChanged(hDlg, zn::kMessage, "");
    hDlg.announce(std::get<Zones>(zones).spoken);
}

} // namespace

bool ZONESPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    if (IsEditChange(wParam)) {
        // What was shown no longer follows from the fields.
        SetChanged(hDlg, zn::kResult, "");
        SetChanged(hDlg, zn::kMessage, "");
        return true;
    }
    switch (CommandId(wParam)) {
    case zn::kShow:
    case platform::kIdOk: // Enter
        ShowZones(s, hDlg);
        return true;
    case zn::kClose:
    case platform::kIdCancel: // Esc
        s.GhInst->endDialog(hDlg, 1);
        return true;
    default:
        return false;
    }
}

} // namespace zuk
