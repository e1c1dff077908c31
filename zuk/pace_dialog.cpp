// The pace-and-time dialog: its procedure passes what the user does to the arithmetic of
// pace.h and shows what it gives, explains a refusal in the dialog's message line and has the
// screen reader say each answer.
#include "zuk/pace.h"
#include "zuk/zuk.h"

#include "platform/translation.h"

#include <array>
#include <optional>

namespace zuk {

namespace {

namespace pt = res::pacetime;

// In the order of PaceField.
constexpr auto kPaceFieldIds =
    std::to_array<platform::ControlId>({pt::kDistance, pt::kTime, pt::kPace, pt::kSpeed});
static_assert(kPaceFieldIds.size() == kPaceFieldCount);

std::optional<PaceField> PaceFieldOf(platform::ControlId id) {
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        if (kPaceFieldIds[i] == id) {
            return static_cast<PaceField>(i);
        }
    }
    return std::nullopt;
}

// Shows what the sheet holds after a call: fields, predictions, message line, the refused
// field selected, and what the call has to say.
void Show(ZukState& s, platform::Window& hDlg) {
    const PaceSheet& sheet = s.paceSheet;
    for (std::size_t i = 0; i < kPaceFieldCount; ++i) {
        SetChanged(hDlg, kPaceFieldIds[i], sheet.text(static_cast<PaceField>(i)));
    }
    SetChanged(hDlg, pt::kPredictions, sheet.predictions());
    SetChanged(hDlg, pt::kMessage, sheet.message());
    if (const std::optional<PaceField> bad = sheet.refused()) {
        RefuseField(s, hDlg, kPaceFieldIds[static_cast<std::size_t>(*bad)]);
    }
    if (!sheet.spoken().empty()) {
        hDlg.announce(sheet.spoken());
    }
}

void CheckUnit(ZukState& s, platform::Window& hDlg, platform::ControlId unit) {
    hDlg.checkRadioButton(pt::kKm, pt::kMi, unit);
    const bool mi = unit == pt::kMi;
    hDlg.setText(pt::kPaceUnit,
                 mi ? platform::translatable("m:ss per mi") : platform::translatable("m:ss per km"));
    hDlg.setText(pt::kSpeedUnit,
                 mi ? platform::translatable("mi per hour") : platform::translatable("km per hour"));
    s.paceSheet.setMiles(mi);
}

void UsePace(ZukState& s, platform::Window& hDlg) {
    const std::optional<double> minutes = s.paceSheet.paceMinutes();
    if (!minutes) {
        Show(s, hDlg);
        return;
    }
    s.Gval = *minutes;
    s.GhInst->endDialog(hDlg, 1);
}

} // namespace

bool PACETIMEPROC(ZukState& s, platform::Window& hDlg, unsigned message, unsigned wParam) {
    if (message == WM_INITDIALOG) {
        s.paceSheet = PaceSheet{};
        CheckUnit(s, hDlg, pt::kKm);
        return true;
    }
    if (message != WM_COMMAND) {
        return false;
    }
    const platform::ControlId id = CommandId(wParam);
    if (IsEditChange(wParam)) {
        if (const std::optional<PaceField> field = PaceFieldOf(id)) {
            s.paceSheet.edit(*field, hDlg.text(id));
            Show(s, hDlg);
        }
        return true;
    }
    switch (id) {
    case pt::kKm:
    case pt::kMi:
        CheckUnit(s, hDlg, id);
        Show(s, hDlg);
        return true;
    case pt::k5K:
    case pt::k10K:
    case pt::kHalf:
    case pt::kMarathon:
        s.paceSheet.preset(kRaces[id - pt::k5K].km);
        Show(s, hDlg);
        return true;
    case pt::kSolve:
    case platform::kIdOk: // Enter
        s.paceSheet.solve();
        Show(s, hDlg);
        return true;
    case pt::kUsePace:
        UsePace(s, hDlg);
        return true;
    case pt::kClose:
    case platform::kIdCancel: // Esc
        s.GhInst->endDialog(hDlg, 1);
        return true;
    default:
        return false;
    }
}

} // namespace zuk
