/*
 * Checks the JSON reader and the errors it reports: line numbers for parts of a document, the
 * limits on depth and file size, repeated keys, and the quoting of bad text. Most tests send a
 * string through the parse helper with an ErrorList, then look either at the document or at the
 * one error collected. A refused input gives an empty result and leaves its reason in that list.
 */
#include <gtest/gtest.h>

#include "engine/data/json_reader.h"
#include "engine/data/text_excerpt.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

// Sets the nesting limit alone; the other limits keep their defaults.
std::optional<JsonDocument> parse(const std::string& text, ErrorList& errors, int maxDepth = 64) {
    JsonLimits limits;
    limits.maxDepth = maxDepth;
    return parseJson(text, limits, errors);
}

TEST(JsonReader, RemembersTheLineOfEveryPart) {
    ErrorList errors("f.json");
    auto doc = parse(
        "{\n"                    // 1
        "  \"a\": 1,\n"          // 2
        "  \"list\": [\n"        // 3
        "    10,\n"              // 4
        "    20\n"               // 5: a number that ends where the line does
        "    , {\"x\": true}\n"  // 6
        "  ],\n"                 // 7
        "  \"o\":\n"             // 8
        "    {}\n"               // 9
        "}",
        errors);
    ASSERT_TRUE(doc) << joined(errors.errors());
    const Json& root = doc->root();
    EXPECT_EQ(doc->line(root), 1);
    EXPECT_EQ(doc->line(root["a"]), 2);
    EXPECT_EQ(doc->line(root["list"]), 3);
    EXPECT_EQ(doc->line(root["list"][0]), 4);
    EXPECT_EQ(doc->line(root["list"][1]), 5);
    EXPECT_EQ(doc->line(root["list"][2]), 6);
    EXPECT_EQ(doc->line(root["list"][2]["x"]), 6);
    EXPECT_EQ(doc->line(root["o"]), 8);  // a member is where its key is
    Json other = 1;
    // This value equals root["a"] but is not part of the document, so it has no line and gets 0:
    // the lookup goes by the node, not by its content.
    EXPECT_EQ(doc->line(other), 0);
    // Keys stay in file order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : root.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "list", "o"}));
}

TEST(JsonReader, ASyntaxErrorNamesLineAndColumn) {
    ErrorList errors("f.json");
    EXPECT_FALSE(parse("{\n  \"a\": 1,\n  \"b\" 2\n}", errors));
    ASSERT_EQ(errors.size(), 1u);
    const ContentError& e = errors.errors()[0];
    EXPECT_EQ(e.line, 3);
    // In the third line the key fills columns 3 to 5 and a space column 6, so the 2 found in place
    // of a colon is at column 7.
    EXPECT_EQ(e.column, 7);
    EXPECT_EQ(e.text().rfind("f.json:3:7: syntax error", 0), 0u) << e.text();
}

TEST(JsonReader, RefusesRepeatedKeysAndDeepNesting) {
    ErrorList repeated("f.json");
    EXPECT_FALSE(parse("{\"a\": 1,\n \"a\": 2}", repeated));
    ASSERT_EQ(repeated.size(), 1u);
    // The error points at the second use of the key, not the first.
    EXPECT_EQ(repeated.errors()[0].line, 2);

    ErrorList fine("f.json");
    // Four nested arrays just fit a limit of 4; the fifth one below is refused.
    EXPECT_TRUE(parse("[[[[]]]]", fine, 4));
    ErrorList deep("f.json");
    EXPECT_FALSE(parse("[[[[[]]]]]", deep, 4));
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_NE(deep.errors()[0].message.find("limit of 4"), std::string::npos);
}

TEST(JsonReader, RefusesAFileOverTheSizeLimitWithoutParsingIt) {
    TempContent content;
    // Two brackets and 100 spaces make the 102 bytes named in the message.
    content.write("big.json", "[" + std::string(100, ' ') + "]");
    ErrorList errors("big.json");
    EXPECT_FALSE(readContentFile(content.folder() / "big.json", 64, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.errors()[0].message, "file is 102 bytes, over the limit of 64 bytes");

    ErrorList missing("none.json");
    EXPECT_FALSE(readContentFile(content.folder() / "none.json", 64, missing));
    EXPECT_EQ(missing.errors()[0].message, "file not found");
}

TEST(JsonReader, ErrorsQuoteABoundedExcerptThatIsAlwaysUTF8) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string excerpt;
    };
    // The dots come on top of maxBytes, and so may the rest of a character: in the fourth case
    // byte 4 is the first half of a two-byte letter, so five bytes are kept. Bytes that are not
    // UTF-8 are written out as hex escapes.
    const Case cases[] = {
        {"short", 40, "short"},
        {"abcdef", 3, "abc..."},
        {"k\xff\xfe!", 40, "k\\xff\\xfe!"},
        {"caf\xc3\xa9s", 4, "caf\xc3\xa9..."},    // a character is never cut in two
        {"\xed\xa0\x80", 40, "\\xed\\xa0\\x80"},  // a surrogate is not UTF-8
        {"\xc0\xaf", 40, "\\xc0\\xaf"},           // nor an overlong form
    };
    for (const Case& c : cases) EXPECT_EQ(textExcerpt(c.text, c.maxBytes), c.excerpt) << c.text;

    ErrorList errors("f.json");
    // The same key of 100000 bytes twice, so quoting it whole would far exceed the 700 bytes
    // allowed below.
    EXPECT_FALSE(parse("{\"" + std::string(100'000, 'k') + "\": 1, \"" + std::string(100'000, 'k') + "\": 2}",
                       errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors.errors()[0].text().size(), 700u) << "a key given twice is quoted, not copied whole";
}

}  // namespace
}  // namespace pb::test
