/*
 * Feeds faulty controller texts to the reader and checks the line, wording and file name of the
 * first error, then checks the library that loads controllers from a folder. Each bad text is one
 * case of a parameterised suite. It goes through read(), which parses it and passes it on to the
 * controller reader only if it parsed, with both stages reporting into one list.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/animator_world.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_library.h"
#include "engine/data/json_reader.h"

namespace pb {
namespace {

using ::testing::HasSubstr;

struct BadController {
    const char* name;
    const char* json;
    // Counted from 1 over the line breaks inside the text, so reflowing a case's JSON means
    // updating this number.
    int line;
    // Matched as a part of the message, so the wording around it may change freely.
    const char* problem;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. It makes
// a failure show the case's name instead of raw bytes.
void PrintTo(const BadController& bad, std::ostream* out) {
    *out << bad.name;
}

// A syntax error leaves no document, so the second stage is skipped and the list holds the
// parser's errors alone.
ContentErrors read(const char* json) {
    ErrorList errors("bad.json");
    if (auto doc = parseJson(json, JsonLimits{}, errors))
        readAnimatorController(*doc, "bad", "bad.json", errors);
    return errors.take();
}

class BadControllers : public testing::TestWithParam<BadController> {};

TEST_P(BadControllers, AreReportedWithTheirLine) {
    // Needed only for being constructed: the EventProbe cases expect that type to be registered
    // when the text is read.
    test::AnimatorWorld registersTheProbe;
    ContentErrors errors = read(GetParam().json);
    // Must be an ASSERT, because the lines below use the first element.
    ASSERT_FALSE(errors.empty());
    // Only the first error is judged; a text may cause others after it.
    EXPECT_EQ(errors[0].line, GetParam().line) << errors[0].text();
    EXPECT_THAT(errors[0].text(), HasSubstr(GetParam().problem));
    EXPECT_THAT(errors[0].text(), HasSubstr("bad.json:"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadControllers,
    testing::Values(
        BadController{"SyntaxError", "{\n  \"entry\": \"idle\"\n  \"states\": {}\n}", 3, "syntax error"},
        BadController{"NoStates", "{\n  \"entry\": \"idle\"\n}", 1, "\"states\" must be"},
        BadController{"EntryNotAState", "{\n  \"entry\": \"run\",\n  \"states\": { \"idle\": {} }\n}", 2,
                      "\"entry\" must name one of the states"},
        BadController{"UnknownKey",
                      "{\n  \"entry\": \"idle\",\n  \"states\": {\n    \"idle\": { \"lenght\": 1 }\n  }\n}",
                      4, "state \"idle\": unknown key \"lenght\""},
        BadController{
            "TransitionToNowhere",
            "{ \"entry\": \"idle\", \"triggers\": [\"go\"],\n  \"states\": { \"idle\": { \"transitions\": [\n"
            "    { \"to\": \"run\", \"trigger\": \"go\" } ] } } }",
            3, "\"to\" must name one of the states"},
        BadController{"TriggerThatIsABool",
                      "{ \"entry\": \"a\", \"bools\": { \"walk\": false },\n  \"states\": { \"a\": { "
                      "\"transitions\": [\n"
                      "    { \"to\": \"a\", \"trigger\": \"walk\" } ] } } }",
                      3, "\"walk\" is a bool"},
        BadController{"ConditionOnAnUndeclaredParameter",
                      "{ \"entry\": \"a\",\n  \"states\": { \"a\": { \"transitions\": [\n"
                      "    { \"to\": \"a\", \"when\": [{ \"param\": \"walk\", \"is\": true }] } ] } } }",
                      3, "\"param\" must name one of the declared parameters, got the string \"walk\""},
        BadController{
            "TransitionWithoutACondition",
            "{ \"entry\": \"a\",\n  \"states\": { \"a\": { \"transitions\": [\n    { \"to\": \"a\" } ] } } }",
            3, "needs a \"trigger\", a \"when\" or an \"exitTime\""},
        BadController{"ParameterDeclaredTwice",
                      "{ \"entry\": \"a\", \"bools\": { \"go\": false },\n  \"triggers\": [\"go\"], "
                      "\"states\": { \"a\": {} } }",
                      2, "parameter \"go\" is declared twice"},
        BadController{"BadLength", "{ \"entry\": \"a\",\n  \"states\": { \"a\": { \"length\": 0 } } }", 2,
                      "\"length\" must be a number of seconds above 0"},
        BadController{"EventOfAnUnknownType",
                      "{ \"entry\": \"a\",\n  \"states\": { \"a\": { \"events\": [\n"
                      "    { \"time\": 0.1, \"call\": \"Nobody.Strike\" } ] } } }",
                      3, "does not name a registered component type"},
        BadController{"EventOfAnUnknownOperation",
                      "{ \"entry\": \"a\",\n  \"states\": { \"a\": { \"events\": [\n"
                      "    { \"time\": 0.1, \"call\": \"EventProbe.Strik\" } ] } } }",
                      3, "\"EventProbe\" has no operation \"Strik\" (did you mean \"Strike\"?)"},
        BadController{"EventWithoutItsArgument",
                      "{ \"entry\": \"a\",\n  \"states\": { \"a\": { \"events\": [\n"
                      "    { \"time\": 0.1, \"call\": \"EventProbe.Add\" } ] } } }",
                      3, "EventProbe.Add takes an int in \"arg\""}),
    [](const testing::TestParamInfo<BadController>& info) { return std::string(info.param.name); });

// A name that climbs out with ".." gives null, the same result a caller has to handle for a
// controller that cannot be had.
TEST(AnimatorLibrary, RefusesNamesThatLeaveItsFolder) {
    AnimatorLibrary library(std::filesystem::temp_directory_path());
    EXPECT_EQ(library.get("../etc/passwd"), nullptr);
}

TEST(AnimatorLibrary, TheGamesControllersReadCleanly) {
    AnimatorLibrary library(std::filesystem::path(PB_SOURCE_DIR) / "content" / "animators");
    // One failure per error, so a single run lists everything wrong in the content folder.
    for (const ContentError& e : library.checkAll()) ADD_FAILURE() << e.text();
    // An empty folder would also report no errors, so the controllers are asked for by name as
    // well.
    for (const char* name : {"player", "enemy", "clown", "spiny", "ally"})
        EXPECT_NE(library.get(name), nullptr) << name;
}

}  // namespace
}  // namespace pb
