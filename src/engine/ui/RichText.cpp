#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IStartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && IEquals(s.substr(0, prefix.size()), prefix);
}

// A plain decimal number, no sign, no exponent.
std::optional<float> ReadNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int dots = 0;
    for (char c : s) {
        if (c == '.') {
            if (++dots > 1) return std::nullopt;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    if (s == ".") return std::nullopt;
    float v = 0.0f;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

enum class TagKind { None, Size, EndSize, Color, EndColor };

struct Tag {
    TagKind kind = TagKind::None;
    float size = 0.0f;
    bool sizeIsPercent = false;
    Color color;
};

Tag ReadTag(std::string_view body) {
    Tag t;
    if (IEquals(body, "/size")) {
        t.kind = TagKind::EndSize;
    } else if (IEquals(body, "/color")) {
        t.kind = TagKind::EndColor;
    } else if (IStartsWith(body, "size=")) {
        std::string_view v = body.substr(5);
        if (!v.empty() && v.back() == '%') {
            t.sizeIsPercent = true;
            v.remove_suffix(1);
        }
        if (auto n = ReadNumber(v)) {
            t.kind = TagKind::Size;
            t.size = *n;
        }
    } else if (!body.empty() && body[0] == '#') {
        if (ParseHexColor(body, t.color)) t.kind = TagKind::Color;
    } else if (IStartsWith(body, "color=")) {
        if (ParseHexColor(body.substr(6), t.color)) t.kind = TagKind::Color;
    }
    return t;
}

struct Style {
    float size;
    Color color;
    bool operator==(const Style&) const = default;
};

// Walks text, calling emit(chars, style) for shown characters.
template <class Emit>
void Walk(std::string_view text, const Style& base, Emit&& emit) {
    std::vector<float> sizes;
    std::vector<Color> colors;
    Style cur = base;
    size_t i = 0;
    size_t plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;
        size_t nextOpen = text.find('<', i + 1);
        if (nextOpen != std::string_view::npos && nextOpen < close) {  // "a<b<size=2>": the first '<' is text
            i = nextOpen;
            continue;
        }
        Tag tag = ReadTag(text.substr(i + 1, close - i - 1));
        if (tag.kind == TagKind::None) {
            i = close + 1;
            continue;
        }
        if (i > plainStart) emit(text.substr(plainStart, i - plainStart), cur);
        switch (tag.kind) {
            case TagKind::Size:
                sizes.push_back(cur.size);
                cur.size = tag.sizeIsPercent ? base.size * tag.size / 100.0f : tag.size;
                break;
            case TagKind::EndSize:
                if (!sizes.empty()) {
                    cur.size = sizes.back();
                    sizes.pop_back();
                }
                break;
            case TagKind::Color:
                colors.push_back(cur.color);
                cur.color = tag.color;
                break;
            case TagKind::EndColor:
                if (!colors.empty()) {
                    cur.color = colors.back();
                    colors.pop_back();
                }
                break;
            case TagKind::None:
                break;
        }
        i = close + 1;
        plainStart = i;
    }
    if (plainStart < text.size()) emit(text.substr(plainStart), cur);
}

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#') return false;
    hex.remove_prefix(1);
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (hex.size() == 3 || hex.size() == 4) {
        for (size_t k = 0; k < hex.size(); ++k) ch[k] = static_cast<float>(HexDigit(hex[k]) * 17) / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t k = 0; k < hex.size() / 2; ++k)
            ch[k] = static_cast<float>(HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1])) / 255.0f;
    } else {
        return false;
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseFontSize, const Color& baseColor) {
    std::vector<TextRun> runs;
    Walk(text, Style{baseFontSize, baseColor}, [&](std::string_view chars, const Style& s) {
        if (chars.empty()) return;
        if (!runs.empty() && runs.back().fontSize == s.size && runs.back().color == s.color) {
            runs.back().text.append(chars);
        } else {
            runs.push_back(TextRun{std::string(chars), s.size, s.color});
        }
    });
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    Walk(text, Style{0.0f, Color()}, [&](std::string_view chars, const Style&) { out.append(chars); });
    return out;
}

}  // namespace engine
