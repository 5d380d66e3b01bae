/*
 * Resolves a font pattern to a file path: in a browser by picking one of two fixed paths,
 * elsewhere by asking fontconfig. findGameFonts looks up the regular and the bold face and turns a
 * failed lookup into an empty path.
 */
#include "engine/render/font_finder.h"

#ifdef __EMSCRIPTEN__

namespace pb {

// A browser shows no installed fonts: the page brings the two the game asks for, in /fonts.
std::optional<std::filesystem::path> findFont(const std::string& pattern) {
    const bool bold = pattern.find(":bold") != std::string::npos;
    return std::filesystem::path(bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
}

}  // namespace pb

#else

#include <fontconfig/fontconfig.h>

namespace pb {

std::optional<std::filesystem::path> findFont(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<std::filesystem::path> found;
    if (FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
        // Both substitutions must come before the match: they apply the configuration's rules and
        // fill in the properties the pattern leaves unset.
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
            FcChar8* file = nullptr;
            // The string belongs to match, so the path copies it before the pattern is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found = std::filesystem::path(reinterpret_cast<const char*>(file));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    return found;
}

}  // namespace pb

#endif

namespace pb {

GameFonts findGameFonts() {
    return {findFont("DejaVu Sans").value_or(std::filesystem::path()),
            findFont("DejaVu Sans:bold").value_or(std::filesystem::path())};
}

}  // namespace pb
