// The application object "Calc": builds the main dialog, hands it its keyboard table and runs
// the message loop.
#pragma once

#include "zorbel/window/calc_window.h"

#include "platform/platform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zorbel::window {

class TCalcApp {
  public:
    TCalcApp(std::string_view name, platform::Platform& platform);
    virtual ~TCalcApp();

    TCalcApp(const TCalcApp&) = delete;
    TCalcApp& operator=(const TCalcApp&) = delete;

    // Instance start-up, then the message loop until the main window closes; the status.
    int Run();

    // The platform's start-up (main window created, set up and shown), then the accelerator
    // table "Calc" is loaded and given to the message filtering.
    virtual void InitInstance();
    // Creates the TCalc object as the main window.
    virtual void InitMainWindow();
    // The message filtering: accelerator translation first, then the standard dialog keys, so
    // the table's keys never reach the dialog keyboard handling (Enter pushes, arrows move the
    // view). The backend filters each key; this sets it up on the main window, whose buttons'
    // tooltips then name their keys from the same table.
    virtual void ProcessAppMsg();

    std::string_view Name() const { return name_; }
    TCalc* MainWindow() const { return mainWindow_.get(); }

  protected:
    platform::Platform& platform_;
    std::unique_ptr<TCalc> mainWindow_;
    std::span<const platform::Accelerator> hAccTable; // empty: no translation

  private:
    std::string name_;
};

// Looks a resource accelerator table up by name; empty when there is none.
std::span<const platform::Accelerator> LoadAccelerators(std::string_view name);

} // namespace zorbel::window
