// The pace-and-time and heart-rate-zone dialogs: their procedures pass what the user does to
// the arithmetic of pace.h and show what it gives, explain a refusal in the dialog's message
// line and have the screen reader say each answer.
#include "zuk/pace.h"
#include "zuk/zuk.h"

#include <array>
#include <optional>

namespace zuk {

namespace {

namespace pt = res::pacetime;
namespace zn = res::zones;

constexpr std::array<platform::ControlId, kPaceFieldCount> kPaceFieldIds = {pt::kDistance, pt::kTime,
                                                                            pt::kPace, pt::kSpeed};
constexpr std::array<platform::ControlId, 3> kZonesFieldIds = {zn::kAge, zn::kRest, zn::kMax};

constexpr double kRaceKm[] = {5, 10, 21.0975, 42.195}; // the presets 5K to Marathon

// The dialog open now; every opening starts afresh.
PaceSheet gSheet;

std::optional<PaceField> paceFieldOf(platform::ControlId id) {
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        if (kPaceFieldIds[i] == id) {
            return static_cast<PaceField>(i);
        }
    }
    return std::nullopt;
}

void setChanged(platform::Window& hDlg, platform::ControlId id, const std::string& text) {
    if (hDlg.text(id) != text) {
        hDlg.setText(id, text);
    }
}

// Shows what the sheet holds after a call: fields, predictions, message line, the refused
// field selected, and what the call has to say.
void show(platform::Window& hDlg, const PaceSheet& sheet) {
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        setChanged(hDlg, kPaceFieldIds[i], sheet.text(static_cast<PaceField>(i)));
    }
    setChanged(hDlg, pt::kPredictions, sheet.predictions());
    setChanged(hDlg, pt::kMessage, sheet.message());
    if (const std::optional<PaceField> bad = sheet.refused()) {
        RefuseField(hDlg, kPaceFieldIds[static_cast<std::size_t>(*bad)]);
    }
    if (!sheet.spoken().empty()) {
        hDlg.announce(sheet.spoken());
    }
}

void checkUnit(platform::Window& hDlg, platform::ControlId unit) {
    hDlg.checkRadioButton(pt::kKm, pt::kMi, unit);
    const bool mi = unit == pt::kMi;
    hDlg.setText(pt::kPaceUnit, mi ? "m:ss per mi" : "m:ss per km");
    hDlg.setText(pt::kSpeedUnit, mi ? "mi per hour" : "km per hour");
    gSheet.setMiles(mi);
}

void usePace(platform::Window& hDlg) {
    const std::optional<double> minutes = gSheet.paceMinutes();
    if (!minutes) {
        show(hDlg, gSheet);
        return;
    }
    State().Gval = *minutes;
    State().GhInst->endDialog(hDlg, 1);
}

void showZones(platform::Window& hDlg) {
    const std::variant<Zones, ZonesRefusal> zones =
        HeartRateZones({hDlg.text(zn::kAge), hDlg.text(zn::kRest), hDlg.text(zn::kMax)});
    if (const ZonesRefusal* bad = std::get_if<ZonesRefusal>(&zones)) {
        setChanged(hDlg, zn::kMessage, bad->line);
        RefuseField(hDlg, kZonesFieldIds[static_cast<std::size_t>(bad->field)]);
        hDlg.announce(bad->line);
        return;
    }
    setChanged(hDlg, zn::kResult, std::get<Zones>(zones).text);
    setChanged(hDlg, zn::kMessage, "");
    hDlg.announce(std::get<Zones>(zones).spoken);
}

platform::ControlId commandId(unsigned wParam) {
    return static_cast<platform::ControlId>(wParam & 0xFFFF);
}

bool isEditChange(unsigned wParam) {
    return wParam >> 16 == EN_CHANGE;
}

} // namespace

bool PACETIMEPROC(platform::Window& hDlg, unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        gSheet = PaceSheet{};
        checkUnit(hDlg, pt::kKm);
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    const platform::ControlId id = commandId(wParam);
    if (isEditChange(wParam)) {
        if (const std::optional<PaceField> field = paceFieldOf(id)) {
            gSheet.edit(*field, hDlg.text(id));
            show(hDlg, gSheet);
        }
        return true;
    }
    switch (id) {
    case pt::kKm:
    case pt::kMi:
        checkUnit(hDlg, id);
        show(hDlg, gSheet);
        return true;
    case pt::k5K:
    case pt::k10K:
    case pt::kHalf:
    case pt::kMarathon:
        gSheet.preset(kRaceKm[id - pt::k5K]);
        show(hDlg, gSheet);
        return true;
    case pt::kSolve:
    case platform::kIdOk: // Enter
        gSheet.solve();
        show(hDlg, gSheet);
        return true;
    case pt::kUsePace:
        usePace(hDlg);
        return true;
    case pt::kClose:
    case platform::kIdCancel: // Esc
        State().GhInst->endDialog(hDlg, 1);
        return true;
    default:
        return false;
    }
}

bool ZONESPROC(platform::Window& hDlg, unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    if (isEditChange(wParam)) {
        // What was shown no longer follows from the fields.
        setChanged(hDlg, zn::kResult, "");
        setChanged(hDlg, zn::kMessage, "");
        return true;
    }
    switch (commandId(wParam)) {
    case zn::kShow:
    case platform::kIdOk: // Enter
        showZones(hDlg);
        return true;
    case zn::kClose:
    case platform::kIdCancel: // Esc
        State().GhInst->endDialog(hDlg, 1);
        return true;
    default:
        return false;
    }
}

std::span<const platform::ControlId> ReportedFields(std::string_view templateName) {
    static constexpr platform::ControlId kPulse[] = {res::pulse::kAge, res::pulse::kRest};
    static constexpr platform::ControlId kPaceTime[] = {pt::kDistance, pt::kTime,        pt::kPace,
                                                        pt::kSpeed,    pt::kPredictions, pt::kMessage};
    static constexpr platform::ControlId kZones[] = {zn::kAge, zn::kRest, zn::kMax, zn::kResult,
                                                     zn::kMessage};
    if (templateName == res::kPulseDialog.name) {
        return kPulse;
    }
    if (templateName == res::kPaceTimeDialog.name) {
        return kPaceTime;
    }
    if (templateName == res::kZonesDialog.name) {
        return kZones;
    }
    return {};
}

} // namespace zuk
