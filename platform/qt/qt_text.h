// Texts of the resource tables as Qt strings, the same way wherever a window shows them.
#pragma once

#include "platform/dialog_rules.h"
#include "platform/translation.h"

#include <QString>

#include <string>
#include <string_view>

namespace platform {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A program's text as the user reads it: in the user's language once the program has started
// translating (translate), else the text itself.
inline QString qtr(std::string_view text) {
    return qs(translate(text));
}

// A static text's lines: a resource's "\r\n" is one line break.
inline QString labelText(std::string_view text) {
    QString s = qtr(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// A caption as it is read out: the mnemonic marks dropped by dialog_rules' rule.
inline QString withoutMnemonic(const QString& caption) {
    const std::string utf8 = caption.toStdString();
    return qs(withoutMnemonic(std::string_view(utf8)));
}

} // namespace platform
