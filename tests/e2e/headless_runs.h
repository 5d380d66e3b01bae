#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace pb::test {

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs of the executable, each headless with a data folder of its own under one folder per test.
class HeadlessRuns : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(testing::TempDir()) /
              ("replay-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A headless run with saved settings of its own, named `name`: its folder and its state dump.
    RunResult play(const std::string& name, const std::string& arguments) {
        std::filesystem::path data = dir / name;
        std::filesystem::create_directories(data);
        std::string command = std::string(PB_EXECUTABLE) + " --headless --data-dir " + data.string() +
                              " --dump-state " + (data / "state.json").string() + " " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        std::array<char, 4096> buffer;
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
        int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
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
