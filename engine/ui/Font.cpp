/*
 * Measures and wraps UTF-8 text through SDL_ttf, keeping its state in one FontState fetched from
 * the current EngineContext. Measuring rounds the size to whole pixels, gets a font opened on
 * first use from FontAt, and scales the result back to the size asked for. Wrapping splits at
 * newlines, then fits words by measuring each candidate line. After a failed load an estimate is
 * used until SetFontPath clears the failure; CloseAll alone does not.
 */
#include "engine/ui/Font.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <cmath>
#include <unordered_map>

namespace Engine::UI {
namespace {

struct FontState {
    std::string path = Font::DEFAULT_FONT_PATH;
    std::unordered_map<int, TTF_Font*> sizes;
    bool initTried = false;
    bool initOk = false;
    bool fallback = false;
    bool warned = false;
    std::string scratch;

    /// Closes the open sizes and lets go of SDL_ttf.
    void Close() {
        // Fonts must be closed before TTF_Quit, since they depend on the library being
        // initialised.
        for (auto& [px, font] : sizes) TTF_CloseFont(font);
        sizes.clear();
        // Quits only after a successful init, which keeps SDL_ttf's reference count balanced.
        if (initOk) TTF_Quit();
        initTried = false;
        initOk = false;
    }
    // Does nothing after an earlier Close, because that emptied the map and reset initOk.
    ~FontState() { Close(); }
};

FontState& F() { return EngineContext::Current().Get<FontState>(); }

// Switches to the estimate on each call but logs once, until SetFontPath resets the flag.
void WarnFallback(const std::string& why) {
    auto& s = F();
    s.fallback = true;
    if (s.warned) return;
    s.warned = true;
    Log::Warning("Font \"" + s.path + "\" could not be loaded (" + why + "); text is measured with a fixed advance");
}

/// The font at an integer pixel size, or nullptr when measuring falls back to the estimate.
TTF_Font* FontAt(int px) {
    auto& s = F();
    // One failure at one size stops further attempts at every size, so a missing file is not
    // reopened per measurement.
    if (s.fallback) return nullptr;
    if (!s.initTried) {
        s.initTried = true;
        s.initOk = TTF_Init() == 0; // a reference of our own: the renderer's text cache quits its one
        if (!s.initOk) {
            WarnFallback(TTF_GetError());
            return nullptr;
        }
    }
    if (auto it = s.sizes.find(px); it != s.sizes.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(s.path.c_str(), px);
    if (!font) {
        WarnFallback(TTF_GetError());
        return nullptr;
    }
    s.sizes.emplace(px, font);
    return font;
}

int PixelSize(float sizePx) { return std::max(1, static_cast<int>(std::lround(sizePx))); }

// UTF-8 continuation bytes have the form 10xxxxxx; skipping them leaves one byte per code point.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::size_t Utf8Length(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Counts lead bytes up to the index. In "aéb" (4 bytes), index 2 gives offset 3 and index 3 gives
// 4, the end.
std::size_t Utf8Offset(std::string_view utf8, std::size_t index) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        if (count == index) return i;
        ++count;
    }
    return utf8.size();
}

float Font::MeasureWidth(std::string_view utf8, float sizePx) {
    if (utf8.empty() || sizePx <= 0) return 0;
    const int px = PixelSize(sizePx);
    TTF_Font* font = FontAt(px);
    // Five code points at 20 px are estimated as 5 * 20 * 0.6 = 60 px.
    if (!font) return static_cast<float>(Utf8Length(utf8)) * sizePx * FALLBACK_ADVANCE;
    auto& scratch = F().scratch;
    // A string_view need not end in a zero byte, which SDL_ttf requires, so the text is copied
    // into a reused buffer.
    scratch.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0)
        return static_cast<float>(Utf8Length(utf8)) * sizePx * FALLBACK_ADVANCE;
    // Fractional sizes measure at the nearest whole size and scale.
    return static_cast<float>(w) * sizePx / static_cast<float>(px);
}

float Font::LineHeight(float sizePx) {
    if (sizePx <= 0) return 0;
    const int px = PixelSize(sizePx);
    if (TTF_Font* font = FontAt(px))
        return static_cast<float>(TTF_FontLineSkip(font)) * sizePx / static_cast<float>(px);
    return sizePx * 1.2f;
}

// Returns one line more than there are newlines: empty text gives one empty line, and "a\n" gives
// "a" and "".
std::vector<std::string> Font::SplitLines(std::string_view utf8) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = utf8.find('\n', start);
        lines.emplace_back(utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

namespace {

/// Appends the pieces of a word too wide for a line: as many code points per line as fit, at least one.
void BreakWord(std::string_view word, float sizePx, float maxWidth, std::vector<std::string>& lines,
               std::string& line) {
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = start, lastFit = start;
        while (end < word.size()) {
            std::size_t next = end + 1;
            while (next < word.size() && IsContinuation(static_cast<unsigned char>(word[next]))) ++next;
            // The lastFit test accepts the first code point even when it is too wide; without it
            // the outer loop would never advance.
            if (Font::MeasureWidth(word.substr(start, next - start), sizePx) > maxWidth && lastFit > start) break;
            lastFit = end = next;
        }
        // The last piece stays in `line` instead of being stored, so the next word can still join
        // it.
        if (lastFit >= word.size()) {
            line.assign(word.substr(start));
            return;
        }
        lines.emplace_back(word.substr(start, lastFit - start));
        start = lastFit;
    }
}

void WrapParagraph(std::string_view text, float sizePx, float maxWidth, std::vector<std::string>& lines) {
    // Text that fits is kept as it is, spaces included; only text that gets wrapped has its space
    // runs reduced to one.
    if (Font::MeasureWidth(text, sizePx) <= maxWidth) {
        lines.emplace_back(text);
        return;
    }
    std::string line;
    std::size_t pos = 0;
    bool any = false;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (pos >= text.size()) break;
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        pos = end;
        any = true;
        if (!line.empty()) {
            std::string candidate = line + " ";
            candidate.append(word);
            if (Font::MeasureWidth(candidate, sizePx) <= maxWidth) {
                line = std::move(candidate);
                continue;
            }
            lines.push_back(std::move(line));
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            line.clear();
        }
        if (Font::MeasureWidth(word, sizePx) <= maxWidth) line.assign(word);
        else BreakWord(word, sizePx, maxWidth, lines, line);
    }
    // A paragraph of nothing but spaces that is too wide still yields one empty line, which keeps
    // its vertical space.
    if (!line.empty() || !any) lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> Font::Wrap(std::string_view utf8, float sizePx, float maxWidthPx) {
    std::vector<std::string> lines;
    for (const auto& paragraph : SplitLines(utf8)) WrapParagraph(paragraph, sizePx, maxWidthPx, lines);
    return lines;
}

// Closes the sizes opened from the old file first, or FontAt would go on returning them. Resetting
// both flags allows a new attempt and a new warning.
void Font::SetFontPath(std::string path) {
    CloseAll();
    auto& s = F();
    s.path = std::move(path);
    s.fallback = false;
    s.warned = false;
}

const std::string& Font::FontPath() { return F().path; }

bool Font::UsingFallback() {
    // Loading is lazy, so a font is requested here to make the flag meaningful before anything has
    // been measured.
    FontAt(PixelSize(12));
    return F().fallback;
}

void Font::CloseAll() { F().Close(); }

} // namespace Engine::UI
