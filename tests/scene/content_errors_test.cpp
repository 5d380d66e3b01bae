/*
 * Feeds broken scene and template JSON to the scene reader and checks that each mistake is
 * reported against the right file, line and object. A case is a row of data: its texts go into a
 * temporary content folder, a content root is made over that folder, a template library over the
 * root and a reader over the library. Reading must then fail and leave at least one error that
 * matches the row in all its parts at once. Two further tests look at the error list as a whole,
 * its order and its upper bound. Test types have to be registered before any read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/data/content_path.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

// One row of the table below. The rows are brace lists without field names, so the order of the
// members is part of the format: a new member belongs at the end with a default, as limits has, or
// the existing rows would shift or stop compiling.
struct ErrorCase {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files;  // the scene is scenes/t.json
    // This is not always the scene. A mistake written in a template is expected at the template,
    // even though the read started from a scene that copies it.
    const char* file;  // the file the error names, relative to the content folder
    // Counted from 1 in the named file, so a row's line breaks are part of what it tests and
    // rewrapping its JSON changes the number. The oversized file expects 0, since that error
    // belongs to no line.
    int line;
    // A row may give the whole label, such as object "kid" (objects[0].children[0]), or just its
    // start. An object with an id is labelled by it even when it also has a name, as "pack3"
    // shows. The empty string is used by the rows about the JSON text itself: bad syntax, size,
    // depth and a key given twice. There it demands an empty label instead of matching any label.
    const char* object;   // part of the object's label; "" when the error is not in an object
    // Since a part is enough, a row can leave out wording it does not care about. The row for a
    // missing template inside a wave record asks for no more than the name "nothere".
    const char* message;  // part of the message
    // Handed to the content root. Rows that leave it out run under the default limits, so the
    // depth row relies on the default of 64 levels that its message quotes.
    ContentLimits limits = {};
};

std::string nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// Lowers the size limit for a file's text and leaves the others at their defaults. The row that
// uses it sets 64 bytes against a scene of 83, so a small literal is enough to go over.
ContentLimits withMaxBytes(size_t bytes) {
    ContentLimits limits;
    limits.json.maxBytes = bytes;
    return limits;
}

ContentLimits withMaxObjects(size_t count) {
    ContentLimits limits;
    limits.maxObjects = count;
    return limits;
}

// A template for copies to reach into: two of its children share a name.
const std::pair<std::string, std::string> kWidget{
    "templates/ui/w.json",
    "{\"name\": \"w\", \"children\": [\n"
    "  {\"name\": \"Label\", \"components\": {\"TestProbe\": {}},\n"
    "   \"children\": [{\"name\": \"Shadow\"}]},\n"
    "  {\"name\": \"Icon\"}, {\"name\": \"Icon\"}]}"};

// A template whose copies give its size, count and label.
const std::pair<std::string, std::string> kSized{
    "templates/t/p.json",
    "{\"parameters\": {\"size\": [4, 2], \"count\": 3, \"label\": \"x\"},\n"
    " \"name\": \"p\", \"position\": [\"=size.x / 2\", 0],\n"
    " \"components\": {\"TestProbe\": {\"count\": \"$count\", \"label\": \"$label\"}}}"};

std::pair<std::string, std::string> sceneCopying(const std::string& copy) {
    return {"scenes/t.json", "{\"name\": \"t\", \"objects\": [\n  " + copy + "\n]}"};
}

std::pair<std::string, std::string> templateQ(const std::string& parameters, const std::string& position) {
    return {"templates/t/q.json",
            "{\"parameters\": " + parameters + ",\n \"name\": \"q\",\n \"position\": " + position + "}"};
}

const ErrorCase kCases[] = {
    {"malformed JSON",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\"},\n"
       "  {\"name\": \"b\",, }\n"
       "]}"}},
     "scenes/t.json",
     3,
     "",
     "syntax error"},
    {"unknown component",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\"},\n"
       "  {\"name\": \"b\"},\n"
       "  {\"id\": \"pack3\", \"name\": \"powerPack\",\n"
       "   \"components\": {\"Foo\": {}}}\n"
       "]}"}},
     "scenes/t.json",
     5,
     "object \"pack3\" (objects[2])",
     "unknown component \"Foo\""},
    {"unknown field",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"count\": 1,\n"
       "    \"cuont\": 2}}}\n"
       "]}"}},
     "scenes/t.json",
     4,
     "object \"a\" (objects[0])",
     "component \"TestProbe\" has no field \"cuont\""},
    {"unknown operation",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"onHit\": {\"target\": \"#a\", \"call\": \"TestProbe.Pong\"}}}}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\"",
     "TestProbe.onHit: \"TestProbe\" has no operation \"Pong\""},
    {"unknown component in a call",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"onHit\": {\"target\": \"#a\", \"call\": \"Nobody.Ping\"}}}}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\"",
     "\"Nobody.Ping\" does not name a registered component type"},
    {"wrong value type",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\", \"children\": [\n"
       "    {\"name\": \"kid\", \"components\": {\"TestProbe\": {\"count\": 1.5}}}]}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"kid\" (objects[0].children[0])",
     "TestProbe.count: expected an int, got the number 1.5"},
    {"wrong argument kind",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"calls\": [{\"target\": \"#a\", \"call\": \"TestProbe.Ping\"},\n"
       "              {\"target\": \"#a\", \"call\": \"TestProbe.Add\", \"arg\": \"four\"}]}}}\n"
       "]}"}},
     "scenes/t.json",
     4,
     "object \"a\"",
     "TestProbe.calls[1]: the argument of TestProbe.Add: expected an int, got the string \"four\""},
    {"argument to an operation that takes none",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"onHit\": {\"target\": \"#a\", \"call\": \"TestProbe.Ping\", \"arg\": 1}}}}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\"",
     "TestProbe.Ping takes no argument"},
    {"missing reference",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"target\": \"#nobody\"}}}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\"",
     "TestProbe.target: no object with id \"nobody\""},
    {"reference to an object without the component",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\", \"components\": {\"TestMarker\": {}}},\n"
       "  {\"id\": \"b\", \"components\": {\"TestProbe\": {\n"
       "    \"partner\": \"#a\"}}}\n"
       "]}"}},
     "scenes/t.json",
     4,
     "object \"b\" (objects[1])",
     "TestProbe.partner: #a has no \"TestProbe\" component"},
    {"call on an object without the component",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\"},\n"
       "  {\"id\": \"b\", \"components\": {\"TestProbe\": {\n"
       "    \"onHit\": {\"target\": \"#a\", \"call\": \"TestProbe.Ping\"}}}}\n"
       "]}"}},
     "scenes/t.json",
     4,
     "object \"b\"",
     "#a has no \"TestProbe\" component"},
    {"missing template file",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\"},\n"
       "  {\"template\": \"effects/none\", \"id\": \"b\"}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"b\" (objects[1])",
     "template \"effects/none\" not found"},
    {"template name leading outside the content folder",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"template\": \"../secret\", \"id\": \"b\"}\n"
       "]}"}},
     "scenes/t.json",
     2,
     "object \"b\"",
     "template name \"../secret\" must stay inside the content folder"},
    {"unknown tag",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\",\n"
       "   \"tag\": \"Boss\"}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\"",
     "unknown tag \"Boss\""},
    {"unknown layer",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\",\n"
       "   \"layer\": \"Water\"}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\"",
     "unknown collision layer \"Water\""},
    {"file over the size limit",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [{\"name\": \"a long name to push the file past the limit\"}]}"}},
     "scenes/t.json",
     0,
     "",
     "over the limit of 64 bytes",
     withMaxBytes(64)},
    {"nesting over the depth limit",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"numbers\": " +
           nested(70) +
           "}}}\n"
           "]}"}},
     "scenes/t.json",
     3,
     "",
     "nested deeper than the limit of 64 levels"},
    {"template that includes itself",
     {{"scenes/t.json", "{\"name\": \"t\", \"objects\": [{\"template\": \"loop/a\"}]}"},
      {"templates/loop/a.json",
       "{\"name\": \"a\",\n"
       " \"children\": [{\"template\": \"loop/b\"}]}"},
      {"templates/loop/b.json",
       "{\"name\": \"b\", \"children\": [\n"
       "  {\"name\": \"again\",\n"
       "   \"template\": \"loop/a\"}]}"}},
     "templates/loop/b.json",
     3,
     "object \"again\" (root.children[0])",
     "template \"loop/a\" includes itself: loop/a -> loop/b -> loop/a"},
    {"error inside a template",
     {{"scenes/t.json", "{\"name\": \"t\", \"objects\": [{\"template\": \"fx/bad\"}]}"},
      {"templates/fx/bad.json",
       "{\"name\": \"bad\",\n"
       " \"components\": {\"TestProbe\": {\"speed\": \"fast\"}}}"}},
     "templates/fx/bad.json",
     2,
     "object \"bad\" (root)",
     "TestProbe.speed: expected a number"},
    {"override path that names no object",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"b\", \"template\": \"ui/w\", \"overrides\": {\n"
       "    \"Label/Shadw\": {\"active\": false}}}\n"
       "]}"},
      kWidget},
     "scenes/t.json",
     3,
     "object \"b\" (objects[0])",
     "overrides: no object \"Label/Shadw\" inside this copy (did you mean \"Label/Shadow\"?)"},
    {"override path through a name two objects share",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"b\", \"template\": \"ui/w\", \"overrides\": {\n"
       "    \"Icon\": {\"active\": false}}}\n"
       "]}"},
      kWidget},
     "scenes/t.json",
     3,
     "object \"b\"",
     "path \"Icon\" inside this copy is ambiguous: 2 objects there are named \"Icon\""},
    {"error in an override names the object inside the copy",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"b\", \"template\": \"ui/w\", \"overrides\": {\"Label\": {\n"
       "    \"components\": {\"TestProbe\": {\"cuont\": 2}}}}}\n"
       "]}"},
      kWidget},
     "scenes/t.json",
     3,
     "object \"Label\" inside object \"b\" (objects[0])",
     "component \"TestProbe\" has no field \"cuont\""},
    {"id given inside a copy",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"b\", \"template\": \"ui/w\", \"overrides\": {\"Label\": {\n"
       "    \"id\": \"label\"}}}\n"
       "]}"},
      kWidget},
     "scenes/t.json",
     3,
     "object \"Label\" inside object \"b\"",
     "\"id\" cannot be given to an object inside a copy; refer to it as \"#copy/path\""},
    {"overrides on an object that is no copy",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"b\", \"children\": [{\"name\": \"Label\"}],\n"
       "   \"overrides\": {\"Label\": {\"active\": false}}}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"b\"",
     "\"overrides\" changes the objects inside a template copy; this object is none"},
    {"reference into a copy that names no object",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"b\", \"template\": \"ui/w\"},\n"
       "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"target\": \"#b/Lable\"}}}\n"
       "]}"},
      kWidget},
     "scenes/t.json",
     4,
     "object \"a\" (objects[1])",
     "TestProbe.target: no object \"Lable\" inside \"#b\" (did you mean \"Label\"?)"},
    {"reference into a copy through a name two objects share",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"b\", \"template\": \"ui/w\"},\n"
       "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\n"
       "    \"points\": [\"#b/Label\", \"#b/Icon\"]}}}\n"
       "]}"},
      kWidget},
     "scenes/t.json",
     4,
     "object \"a\"",
     "TestProbe.points[1]: path \"Icon\" inside \"#b\" is ambiguous"},
    {"id with a slash",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a/b\"}\n"
       "]}"}},
     "scenes/t.json",
     2,
     "object \"a/b\"",
     "id \"a/b\" may not contain \"/\""},
    {"too many objects",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\", \"children\": [{\"name\": \"a1\"}]},\n"
       "  {\"name\": \"b\", \"children\": [\n"
       "    {\"name\": \"b1\"}]}\n"
       "]}"}},
     "scenes/t.json",
     4,
     "object \"b1\" (objects[1].children[0])",
     "more than 3 objects",
     withMaxObjects(3)},
    {"key given twice",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\",\n"
       "   \"name\": \"b\"}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "",
     "key \"name\" appears twice"},
    {"unknown object key",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\",\n"
       "   \"postion\": [1, 2]}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\"",
     "unknown key \"postion\""},
    {"id given twice",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"id\": \"a\"},\n"
       "  {\"id\": \"a\"}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"a\" (objects[1])",
     "id \"a\" is already used at line 2"},
    {"transform value of the wrong shape",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"a\", \"position\": [1, 2, 3]}\n"
       "]}"}},
     "scenes/t.json",
     2,
     "object \"a\"",
     "position: expected [x, y], got a list"},
    {"misspelt field of a record",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"w\", \"components\": {\"waveSawner\": {\"waves\": [{},\n"
       "    {\"noofEnemy\": 3}]}}}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"w\"",
     "waveSawner.waves[1]: a wave has no field \"noofEnemy\" (did you mean \"noofEnemies\"?)"},
    {"record that is not an object",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"w\", \"components\": {\"waveSawner\": {\"waves\": [3]}}}\n"
       "]}"}},
     "scenes/t.json",
     2,
     "object \"w\"",
     "waveSawner.waves[0]: expected a wave {field: value, ...}, got"},
    {"wrong value inside a record",
     {{"scenes/t.json",
       "{\"name\": \"t\", \"objects\": [\n"
       "  {\"name\": \"w\", \"components\": {\"waveSawner\": {\"waves\": [\n"
       "    {\"typeOfEnemies\": [{\"template\": \"nothere\"}]}]}}}\n"
       "]}"}},
     "scenes/t.json",
     3,
     "object \"w\"",
     "nothere"},
    {"unknown parameter on a copy",
     {kSized, sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"sise\": [1, 2]}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "unknown key \"sise\", and no parameter of the template (did you mean \"size\"?)"},
    {"parameter of the wrong kind",
     {kSized, sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"size\": \"big\"}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "parameter \"size\" of template \"t/p\": expected a list of 2 numbers, got the string \"big\""},
    {"list parameter of the wrong length",
     {kSized, sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"size\": [1, 2, 3]}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "expected a list of 2 numbers, got a list"},
    {"parameter the template cannot take",
     {kSized, sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"count\": 1.5}")},
     "templates/t/p.json",
     3,
     "object \"p\"",
     "TestProbe.count"},
    {"unknown parameter in a template",
     {templateQ("{\"size\": [4, 2]}", "[\"=sise.x / 2\", 0]"), sceneCopying("{\"template\": \"t/q\"}")},
     "templates/t/q.json",
     3,
     "object \"q\"",
     "\"=sise.x / 2\": unknown parameter \"sise\" (did you mean \"size\"?)"},
    {"unknown parameter inside a text",
     {templateQ("{\"size\": [4, 2]}", "[0, 0], \"tag\": \"a_${sise}\""),
      sceneCopying("{\"template\": \"t/q\"}")},
     "templates/t/q.json",
     3,
     "object \"q\"",
     "\"a_${sise}\": unknown parameter \"sise\" (did you mean \"size\"?)"},
    {"list parameter inside a text",
     {templateQ("{\"size\": [4, 2]}", "[0, 0], \"tag\": \"a_${size}\""),
      sceneCopying("{\"template\": \"t/q\"}")},
     "templates/t/q.json",
     3,
     "object \"q\"",
     "only a string or a number stands inside a text"},
    {"expression that divides by zero",
     {templateQ("{\"size\": [4, 2]}", "[\"=size.x / (size.y - 2)\", 0]"),
      sceneCopying("{\"template\": \"t/q\"}")},
     "templates/t/q.json",
     3,
     "object \"q\"",
     "divides by zero"},
    {"expression nested past the limit",
     {templateQ("{\"size\": [4, 2]}", "[\"=" + std::string(100, '-') + "1\", 0]"),
      sceneCopying("{\"template\": \"t/q\"}")},
     "templates/t/q.json",
     3,
     "object \"q\"",
     "nest more than 64 deep"},
    {"side of a number",
     {templateQ("{\"width\": 4}", "[\"=width.x\", 0]"), sceneCopying("{\"template\": \"t/q\"}")},
     "templates/t/q.json",
     3,
     "object \"q\"",
     "only a list of two numbers has .x and .y"},
    {"repeat over a missing table",
     {kSized, sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"each\": \"rows\"}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "table rows.json"},
    {"repeat over a table without its list",
     {kSized,
      {"rows.json", "{\"other\": []}"},
      sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"each\": \"rows\"}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "table rows.json holds {\"rows\": [row, ...]}"},
    {"row value of the wrong kind",
     {kSized,
      {"rows.json", "{\"rows\": [{\"count\": 1}, {\"count\": \"two\"}]}"},
      sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"each\": \"rows\"}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "row 2 of rows.json: parameter \"count\" of template \"t/p\": expected a number"},
    {"repeat without a template",
     {sceneCopying("{\"name\": \"c\", \"each\": \"rows\"}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "\"each\" repeats a template copy"},
    {"repeat with an id",
     {kSized, sceneCopying("{\"id\": \"c\", \"template\": \"t/p\", \"each\": \"rows\"}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "the copies of an \"each\" share no id"},
    {"repeat at a template's root",
     {{"templates/t/r.json", "{\"template\": \"t/p\",\n \"each\": \"rows\"}"},
      kSized,
      sceneCopying("{\"template\": \"t/r\"}")},
     "templates/t/r.json",
     2,
     "root",
     "a template is one object"},
    {"rows chosen outside a repeat",
     {kSized, sceneCopying("{\"name\": \"c\", \"template\": \"t/p\", \"where\": \"key\"}")},
     "scenes/t.json",
     2,
     "object \"c\"",
     "\"where\" chooses the rows of an \"each\""},
    {"parameter hiding an object key",
     {templateQ("{\"position\": [0, 0]}", "[0, 0]"), sceneCopying("{\"template\": \"t/q\"}")},
     "templates/t/q.json",
     1,
     "root",
     "parameter \"position\" would hide the object key of that name"},
};

// Runs the one test body below once for each row, so a new kind of mistake needs a new row and no
// new code.
class ContentErrorTest : public testing::TestWithParam<ErrorCase> {
protected:
    // The rows name components such as TestProbe, and without registration they would fail as
    // unknown components and hide the error under test. This runs before each row, so registering
    // again has to be harmless.
    void SetUp() override { registerTestTypes(); }
};

// Passes when one reported error fits the row completely. Further errors beside it are allowed,
// because a single mistake may lead to others.
TEST_P(ContentErrorTest, NamesTheFileTheLineAndTheObject) {
    const ErrorCase& c = GetParam();
    TempContent content;
    // The files must be on disk before the reader looks for them. Their order within a row does
    // not matter, so a template may come before or after the scene that copies it.
    for (const auto& [path, text] : c.files) content.write(path, text);
    CollisionLayers layers = testLayers();
    // The root, the library and the reader each build on the one before. As locals they are
    // destroyed in reverse, so none outlives what it was made from.
    ContentRoot root(content.folder(), layers, c.limits);
    // Tags are loaded ahead of the read, and a failure here ends the row at once, so that a
    // problem with the tags is not taken for the error the row is about.
    ASSERT_TRUE(root.loadTags().empty());
    TemplateLibrary templates(root);
    SceneReader reader(templates, "t");

    // Content that loads without complaint ends the row here, since there would be no error to
    // compare.
    ASSERT_FALSE(reader.read());
    // The expected path goes through the same display form as the reported one, so the rows can
    // stay relative and need not know where the temporary folder is.
    const std::string file = displayPath(content.folder() / c.file);
    bool found = false;
    for (const ContentError& e : reader.errors()) {
        // All parts are tested on the same error, so the right line from one and the right message
        // from another do not add up to a match. Searching for an empty label succeeds in any
        // string, and so the extra condition is needed: with no label expected, the reported one
        // has to be empty too.
        found = e.file == file && e.line == c.line && e.object.find(c.object) != std::string::npos &&
                (c.object[0] != '\0' || e.object.empty()) && e.message.find(c.message) != std::string::npos;
        // Each turn of the loop overwrites the result, so without leaving here a later error that
        // does not match would undo the match.
        if (found) break;
    }
    // Prints the wanted error next to everything that was reported, which usually shows whether
    // the line, the label or the wording has moved.
    EXPECT_TRUE(found) << "wanted " << file << ":" << c.line << ": " << c.object << ": " << c.message
                       << "\ngot:\n"
                       << joined(reader.errors());
}

// Names the runs after the row titles instead of their indexes, so one row can be picked with a
// test filter and keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(EveryKind, ContentErrorTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             // The test library accepts letters, digits and underscores here and
                             // insists on unique names. Two titles that differ in punctuation
                             // alone would therefore collide.
                             std::string name;
                             // "repeat at a template's root" becomes repeat_at_a_template_s_root.
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (const char* p = info.param.title; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ContentErrors, EveryErrorOfAFileIsReportedInLineOrder) {
    registerTestTypes();
    TempContent content;
    // One mistake per line, each of another kind: a reference to an id that no object has, an
    // unknown tag and an unknown component. Objects b and c have names but no ids.
    content.write("scenes/t.json",
                  "{\"name\": \"t\", \"objects\": [\n"
                  "  {\"id\": \"a\", \"components\": {\"TestProbe\": {\"target\": \"#later\"}}},\n"
                  "  {\"name\": \"b\", \"tag\": \"Boss\"},\n"
                  "  {\"name\": \"c\", \"components\": {\"Foo\": {}}}\n"
                  "]}");
    CollisionLayers layers = testLayers();
    ContentRoot root(content.folder(), layers);
    root.loadTags();
    TemplateLibrary templates(root);
    SceneReader reader(templates, "t");
    ASSERT_FALSE(reader.read());
    // Stops the test if the count is off, because the checks below index the list directly.
    ASSERT_EQ(reader.errors().size(), 3u) << joined(reader.errors());
    EXPECT_EQ(reader.errors()[0].line, 2);
    EXPECT_EQ(reader.errors()[1].line, 3);
    EXPECT_EQ(reader.errors()[2].line, 4);
    // Pins the complete printed form once: file, line, object label with its path, then the
    // message with the field it concerns. The table rows compare these parts separately and would
    // not notice a change in how they are joined.
    EXPECT_EQ(
        reader.errors()[0].text(),
        displayPath(content.folder() / "scenes/t.json") +
            ":2: object \"a\" (objects[0]): TestProbe.target: no object with id \"later\" in this file");
}

// A badly broken file must not produce an endless list. Reading it still fails, but the list ends
// with a notice in place of the remaining errors.
TEST(ContentErrors, AFileStopsAtTheErrorCap) {
    registerTestTypes();
    TempContent content;
    std::string scene = "{\"name\": \"t\", \"objects\": [\n";
    // The comma goes in front of each object but the first, which keeps the JSON valid, so the
    // errors come from the unknown component and not from the syntax. The 80 objects must
    // outnumber kMaxErrors. If that cap is raised to 80 or more, this count has to grow with it.
    for (int i = 0; i < 80; ++i) scene += std::string(i ? "," : "") + "{\"components\": {\"Nope\": {}}}\n";
    content.write("scenes/t.json", scene + "]}");
    CollisionLayers layers = testLayers();
    ContentRoot root(content.folder(), layers);
    root.loadTags();
    TemplateLibrary templates(root);
    SceneReader reader(templates, "t");
    ASSERT_FALSE(reader.read());
    // The extra entry is the closing notice, so the cap counts real errors and the notice comes on
    // top. The assertion also makes sure that the list has a last element before the next line
    // reads it.
    ASSERT_EQ(reader.errors().size(), ErrorList::kMaxErrors + 1);
    EXPECT_NE(reader.errors().back().message.find("the rest are left out"), std::string::npos);
}

}  // namespace
}  // namespace pb::test
