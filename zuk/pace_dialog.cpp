// The pace-and-time and heart-rate-zone dialogs: their procedures read the fields, leave the
// arithmetic to pace.h and write the results back.
#include "zuk/pace.h"
#include "zuk/zuk.h"

#include <array>

namespace zuk {

namespace {

namespace pt = res::pacetime;
namespace zn = res::zones;

constexpr std::array<platform::ControlId, 4> kPaceFieldIds = {pt::kDistance, pt::kTime, pt::kPace,
                                                              pt::kSpeed};
constexpr std::array<platform::ControlId, 3> kZonesFieldIds = {zn::kAge, zn::kRest, zn::kMax};

bool inMiles(platform::Window& hDlg) {
    return hDlg.isChecked(pt::kMi);
}

void checkUnit(platform::Window& hDlg, platform::ControlId unit) {
    hDlg.checkRadioButton(pt::kKm, pt::kMi, unit);
    const bool mi = unit == pt::kMi;
    hDlg.setText(pt::kPaceUnit, mi ? "m:ss per mi" : "m:ss per km");
    hDlg.setText(pt::kSpeedUnit, mi ? "mi per hour" : "km per hour");
}

PaceInput paceInput(platform::Window& hDlg) {
    return {hDlg.text(pt::kDistance), hDlg.text(pt::kTime), hDlg.text(pt::kPace), hDlg.text(pt::kSpeed)};
}

void refuse(ZukState& s, platform::Window& hDlg, PaceField field) {
    RefuseField(s, hDlg, kPaceFieldIds[static_cast<std::size_t>(field)]);
}

void solve(ZukState& st, platform::Window& hDlg) {
    const std::variant<PaceSolution, PaceField> solved = SolvePace(paceInput(hDlg));
    if (const PaceField* bad = std::get_if<PaceField>(&solved)) {
        refuse(st, hDlg, *bad);
        return;
    }
    const PaceSolution& s = std::get<PaceSolution>(solved);
    hDlg.setText(pt::kDistance, FormatDistance(s.distance));
    hDlg.setText(pt::kTime, FormatDuration(s.seconds));
    hDlg.setText(pt::kPace, FormatDuration(s.paceSeconds));
    hDlg.setText(pt::kSpeed, FormatSpeed(s.speed));
    const double km = inMiles(hDlg) ? s.distance * kKmPerMile : s.distance;
    hDlg.setText(pt::kPredictions, RacePredictions(km, s.seconds));
}

void usePace(ZukState& s, platform::Window& hDlg) {
    const std::variant<double, PaceField> pace = PaceOf(paceInput(hDlg));
    if (const PaceField* bad = std::get_if<PaceField>(&pace)) {
        refuse(s, hDlg, *bad);
        return;
    }
    s.Gval = std::get<double>(pace) / 60;
    s.GhInst->endDialog(hDlg, 1);
}

void showZones(ZukState& s, platform::Window& hDlg) {
    const std::variant<std::string, ZonesField> zones =
        HeartRateZones({hDlg.text(zn::kAge), hDlg.text(zn::kRest), hDlg.text(zn::kMax)});
    if (const ZonesField* bad = std::get_if<ZonesField>(&zones)) {
        RefuseField(s, hDlg, kZonesFieldIds[static_cast<std::size_t>(*bad)]);
        return;
    }
    hDlg.setText(zn::kResult, std::get<std::string>(zones));
}

} // namespace

bool PACETIMEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        checkUnit(hDlg, pt::kKm);
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    const auto id = static_cast<platform::ControlId>(wParam);
    switch (id) {
    case pt::kKm:
    case pt::kMi:
        checkUnit(hDlg, id);
        return true;
    case pt::k5K:
    case pt::k10K:
    case pt::kHalf:
    case pt::kMarathon: {
        const double km = kRaces[id - pt::k5K].km;
        hDlg.setText(pt::kDistance, FormatDistance(inMiles(hDlg) ? km / kKmPerMile : km));
        return true;
    }
    case pt::kSolve:
    case platform::kIdOk: // Enter
        solve(s, hDlg);
        return true;
    case pt::kUsePace:
        usePace(s, hDlg);
        return true;
    case pt::kClose:
    case platform::kIdCancel: // Esc
        s.GhInst->endDialog(hDlg, 1);
        return true;
    default:
        return false;
    }
}

bool ZONESPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    switch (static_cast<platform::ControlId>(wParam)) {
    case zn::kShow:
    case platform::kIdOk: // Enter
        showZones(s, hDlg);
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
