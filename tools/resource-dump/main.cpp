// resource-dump: both programs' resource tables as one JSON object on standard output, so the
// checks of the manual pages, summaries, help pages and translations read what the compiler
// read instead of parsing headers.
//
//   {"zorbel": {"dialogs": [...], "accelerators": [...], "controlNames": [...],
//               "messages": {"captions": [...], "texts": [...]}},
//    "zuk": {"dialogs": [...]}}
//
// A dialog: name, caption, x, y, cx, cy, font, its controls (kind, id, text, x, y, cx, cy,
// style as a list of names) and its menu (text, command, popup). An accelerator: kind ("Char"
// or "VirtualKey"), key (character code or virtual-key code) and command.
#include "tools/keys/json_writer.h"
#include "zorbel/engine/messages.h"
#include "zorbel/window/calc_resources.h"
#include "zuk/resources.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace {

using keys::JsonWriter;
using platform::ControlKind;

std::string_view KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return "PushButton";
    case ControlKind::AutoRadioButton:
        return "AutoRadioButton";
    case ControlKind::RadioButton:
        return "RadioButton";
    case ControlKind::GroupBox:
        return "GroupBox";
    case ControlKind::StaticLeft:
        return "StaticLeft";
    case ControlKind::StaticCenter:
        return "StaticCenter";
    case ControlKind::BlackFrame:
        return "BlackFrame";
    case ControlKind::VScrollBar:
        return "VScrollBar";
    case ControlKind::Edit:
        return "Edit";
    }
    return "?";
}

void Box(JsonWriter& json, int x, int y, int cx, int cy) {
    json.key("x").number(x).key("y").number(y).key("cx").number(cx).key("cy").number(cy);
}

void Style(JsonWriter& json, std::uint32_t style) {
    struct Bit {
        std::uint32_t bit;
        std::string_view name;
    };
    constexpr Bit kBits[] = {
        {platform::kGroup,   "group"  },
        {platform::kTabStop, "tabStop"},
        {platform::kBorder,  "border" }
    };
    json.key("style").beginArray();
    for (const Bit& b : kBits) {
        if ((style & b.bit) != 0) {
            json.string(b.name);
        }
    }
    json.endArray();
}

void Menu(JsonWriter& json, std::span<const platform::MenuItem> items) {
    json.beginArray();
    for (const platform::MenuItem& item : items) {
        json.beginObject().key("text").string(item.text).key("command").number(item.command);
        if (!item.popup.empty()) {
            json.key("popup");
            Menu(json, item.popup);
        }
        json.endObject();
    }
    json.endArray();
}

void Dialog(JsonWriter& json, const platform::DialogTemplate& d) {
    json.beginObject().key("name").string(d.name).key("caption").string(d.caption);
    Box(json, d.x, d.y, d.cx, d.cy);
    json.key("font").string(d.font == platform::DialogFont::System ? "System" : "SansSerif8pt");
    json.key("controls").beginArray();
    for (const platform::ControlTemplate& c : d.controls) {
        json.beginObject()
            .key("kind")
            .string(KindName(c.kind))
            .key("id")
            .number(c.id)
            .key("text")
            .string(c.text);
        Box(json, c.x, c.y, c.cx, c.cy);
        Style(json, c.style);
        json.endObject();
    }
    json.endArray().key("menu");
    Menu(json, d.menu);
    json.endObject();
}

void Zorbel(JsonWriter& json) {
    namespace res = zorbel::res;
    json.key("zorbel").beginObject().key("dialogs").beginArray();
    Dialog(json, res::kCalcDialog);
    json.endArray().key("accelerators").beginArray();
    for (const platform::Accelerator& a : res::kCalcAccelerators) {
        json.beginObject()
            .key("kind")
            .string(a.kind == platform::AccelKind::Char ? "Char" : "VirtualKey")
            .key("key")
            .number(a.key)
            .key("command")
            .number(a.command)
            .endObject();
    }
    json.endArray().key("controlNames").beginArray();
    for (const res::ControlName& n : res::kCalcControlNames) {
        json.beginObject().key("id").number(n.id).key("name").string(n.name).endObject();
    }
    json.endArray().key("messages").beginObject();
    json.key("captions")
        .beginArray()
        .string(zorbel::msg::kErrorCaption)
        .string(zorbel::msg::kMathCaption)
        .endArray();
    json.key("texts").beginArray();
    for (std::string_view text : zorbel::msg::kAllTexts) {
        if (text != zorbel::msg::kErrorCaption && text != zorbel::msg::kMathCaption) {
            json.string(text);
        }
    }
    json.endArray().endObject().endObject();
}

void Zuk(JsonWriter& json) {
    json.key("zuk").beginObject().key("dialogs").beginArray();
    for (const platform::DialogTemplate* d : zuk::res::kAllDialogs) {
        Dialog(json, *d);
    }
    json.endArray().endObject();
}

} // namespace

int main() {
    std::string out;
    JsonWriter json(out);
    json.beginObject();
    Zorbel(json);
    Zuk(json);
    json.endObject();
    out += '\n';
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
