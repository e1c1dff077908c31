// window-soak: drives the real windows of both programs on Qt's offscreen platform with long
// random streams of clicks, keys and scroll actions (ZORBEL) or clicks, characters, menu
// commands, unit choices and field texts (ZUK), and watches three things:
//   - the program keeps running and every flash ends;
//   - resident memory stays within the start-up figure plus 10 %;
//   - the headless runner, fed the same actions as its tokens, shows the same displays after
//     every event (a few fixed scripts first, then the whole random stream).
//
// Usage: window-soak zorbel|zuk [--actions N] [--seed S] [--warmup N] [--flash-keys PERMILLE]
// Exit status 0 when all holds, 1 otherwise, 2 on bad arguments.
//
// This file reads the command line; soak_support.* holds what both soaks share, calc_soak.cpp
// and zuk_soak.cpp the soaks themselves.
#include "bench/soak/soak_support.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using soak::Options;

// The offscreen platform's notes on what it cannot do (raise a window, grab the keyboard) say
// nothing about the programs; everything else is passed on.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (msg.startsWith(QStringLiteral("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
}

bool ParseOptions(int argc, char** argv, Options& opt) {
    if (argc < 2)
        return false;
    opt.program = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const long v = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--actions")
            opt.actions = v;
        else if (name == "--seed")
            opt.seed = static_cast<unsigned>(v);
        else if (name == "--warmup")
            opt.warmup = v;
        else if (name == "--probe")
            opt.probe = v != 0;
        else if (name == "--flash-keys")
            opt.flashKeysPermille = static_cast<int>(v);
        else
            return false;
    }
    return (argc % 2 == 0) && (opt.program == "zorbel" || opt.program == "zuk");
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, opt)) {
        std::fprintf(stderr, "usage: window-soak zorbel|zuk [--actions N] [--seed S] [--warmup N] "
                             "[--flash-keys PERMILLE]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(QuietOffscreenNotes);
    platform::QtPlatform::prepareProcess();
    QApplication app(argc, argv);
    const std::string binDir = QCoreApplication::applicationDirPath().toStdString();
    std::printf("%s: seed %u, %ld actions after %ld of warm-up, %d permille flashing keys\n",
                opt.program.c_str(), opt.seed, opt.actions, opt.warmup, opt.flashKeysPermille);
    const bool ok = opt.program == "zorbel" ? soak::RunCalc(opt, binDir) : soak::RunZuk(opt, binDir);
    return ok ? 0 : 1;
}
