// One libFuzzer target: PB_FUZZ_TARGET names the entry of fuzz_entries.h it feeds.
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "fuzz/fuzz_entries.h"

namespace {

void (*entry)(std::string_view) = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Millions of rejected inputs would each log their errors.
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_st>()));
    for (const pb::fuzz::Target& target : pb::fuzz::kTargets)
        if (std::strcmp(target.name, PB_FUZZ_TARGET) == 0) entry = target.run;
    return entry ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
