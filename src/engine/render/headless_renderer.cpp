/*
 * Refuses screenshots: logs an error naming the file and returns false, writing nothing.
 */
#include <spdlog/spdlog.h>

#include "engine/render/renderer.h"

namespace pb {

bool HeadlessRenderer::screenshot(const std::filesystem::path& file) {
    spdlog::error("screenshot {} not written: the headless renderer has no pixels", file.string());
    return false;
}

}  // namespace pb
