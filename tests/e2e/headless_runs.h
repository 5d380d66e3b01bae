#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/command_run.h"

namespace pb::test {

// Runs of the executable, each headless with a data folder of its own under one folder per test.
class HeadlessRuns : public testing::Test {
protected:
    void SetUp() override { dir = freshScratchFolder("runs-"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A headless run with saved settings of its own, named `name`: its folder and its state dump.
    CommandResult play(const std::string& name, const std::string& arguments) {
        std::filesystem::path data = dir / name;
        std::filesystem::create_directories(data);
        return runCommand(std::string(PB_EXECUTABLE) + " --headless --data-dir " + data.string() +
                          " --dump-state " + (data / "state.json").string() + " " + arguments);
    }
    nlohmann::json dump(const std::string& name) const {
        std::ifstream in(dir / name / "state.json");
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }
    std::filesystem::path script(const std::string& name, const std::string& text) const {
        std::filesystem::path file = dir / name;
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path dir;
};

}  // namespace pb::test
