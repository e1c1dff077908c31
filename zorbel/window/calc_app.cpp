#include "zorbel/window/calc_app.h"

#include "zorbel/window/calc_resources.h"

namespace zorbel::window {

std::span<const platform::Accelerator> LoadAccelerators(std::string_view name) {
    if (name == res::kCalcName) {
        return res::kCalcAccelerators;
    }
    return {};
}

TCalcApp::TCalcApp(std::string_view name, platform::Platform& platform) : platform_(platform), name_(name) {}

TCalcApp::~TCalcApp() = default;

int TCalcApp::Run() {
    InitInstance();
    return platform_.run();
}

void TCalcApp::InitInstance() {
    InitMainWindow();
    platform::Window& w = mainWindow_->Create(platform::WindowOptions{.dialogKeys = true});
    w.show();
    hAccTable = LoadAccelerators(res::kCalcName);
    ProcessAppMsg();
}

void TCalcApp::InitMainWindow() {
    mainWindow_ = std::make_unique<TCalc>(platform_);
}

void TCalcApp::ProcessAppMsg() {
    if (platform::Window* w = mainWindow_->Window()) {
        w->setAccelerators(hAccTable);
    }
    mainWindow_->ShowKeyTips(hAccTable);
}

} // namespace zorbel::window
