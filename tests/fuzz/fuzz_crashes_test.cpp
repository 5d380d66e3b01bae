// Every input a fuzzer found to break a reader stays broken-proof: each is replayed through its entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_entries.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCrashes, EveryKeptInputPassesItsReader) {
    const fs::path crashes = PB_SOURCE_DIR "/fuzz/crashes";
    for (const fuzz::Target& target : fuzz::kTargets) {
        const fs::path folder = crashes / target.name;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            target.run(bytes);
        }
    }
}

}  // namespace
}  // namespace pb
