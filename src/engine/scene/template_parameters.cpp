/*
 * Turns a template's declared parameters into concrete values inside its JSON document. The
 * declarations are read and checked first; the caller may then put a copy's values in place of the
 * defaults before applying them. Applying walks the document to collect the strings that use
 * parameters, then works out each one as a whole value, an arithmetic result or a joined text, and
 * writes it back. Problems travel as plain text up to the function that knows the line and label,
 * where they become content errors.
 */
#include "engine/scene/template_parameters.h"

#include <cmath>
#include <locale>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/data/closest_name.h"
#include "engine/data/quoted.h"
#include "engine/scene/object_reader.h"

namespace pb {

namespace {

enum class Kind { Number, String, Bool, Numbers, Other };

Kind kindOf(const Json& value) {
    if (value.is_number()) return Kind::Number;
    if (value.is_string()) return Kind::String;
    if (value.is_boolean()) return Kind::Bool;
    // An empty list falls through to Other, so it can be neither a default nor a matching given
    // value.
    if (value.is_array() && !value.empty()) {
        for (const Json& element : value)
            if (!element.is_number()) return Kind::Other;
        return Kind::Numbers;
    }
    return Kind::Other;
}

std::string describeKind(const Json& value) {
    switch (kindOf(value)) {
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Bool:
            return "true or false";
        case Kind::Numbers:
            return "a list of " + std::to_string(value.size()) + " numbers";
        case Kind::Other:
            break;
    }
    return "a value of no parameter's kind";
}

bool isNameCharacter(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (!first && c >= '0' && c <= '9');
}

std::vector<std::string> namesOf(const TemplateParameters& parameters) {
    std::vector<std::string> names;
    for (const TemplateParameter& p : parameters) names.push_back(p.name);
    return names;
}

// An arithmetic expression over the parameters, read and worked out in one pass: sums of products
// of factors, a factor being a number, a parameter (`size.x` for one side of a list of two), a
// bracketed expression or a factor with a minus before it.
class Expression {
public:
    // Keeps a view and a reference, so the text and the parameters must outlive the object.
    Expression(std::string_view text, const TemplateParameters& values) : text_(text), values_(values) {}

    // Runs the grammar from the top, then insists that the whole text was used. With size [36,
    // 22], "size.x / 2 + 0.5" gives 36 / 2 = 18, then 18.5.
    std::optional<double> evaluate(std::string& problem) {
        double value = sum();
        skipSpaces();
        // For "2 3" the sum stops after the 2, and the leftover 3 is reported here.
        if (problem_.empty() && at_ < text_.size()) fail("unexpected " + inQuotes(text_.substr(at_, 1)));
        // Arithmetic on large numbers can overflow to infinity, which JSON cannot hold.
        if (problem_.empty() && !std::isfinite(value)) fail("the result is not a finite number");
        if (problem_.empty()) return value;
        problem = problem_;
        return std::nullopt;
    }

private:
    // Folds from the left, so "10 - 4 - 3" is 3. Each operand is a complete product, which is what
    // gives * and / their precedence.
    double sum() {
        double value = product();
        while (problem_.empty() && (peek() == '+' || peek() == '-')) {
            const char op = text_[at_++];
            const double rhs = product();
            value = op == '+' ? value + rhs : value - rhs;
        }
        return value;
    }
    double product() {
        double value = factor();
        while (problem_.empty() && (peek() == '*' || peek() == '/')) {
            const char op = text_[at_++];
            const double rhs = factor();
            if (op == '/' && rhs == 0 && problem_.empty()) fail("divides by zero");
            value = op == '*' ? value * rhs : value / rhs;
        }
        return value;
    }
    double factor() {
        const char c = peek();
        if (c != '-' && c != '(') return (c >= '0' && c <= '9') || c == '.' ? number() : parameter();
        // Each sign and bracket goes one call deeper: a string of them cannot run the stack out.
        if (++depth_ > kMostNested)
            return fail("signs and brackets nest more than " + std::to_string(kMostNested) + " deep");
        ++at_;
        double value = 0;
        if (c == '-') {
            // The minus takes a single factor, so "-2 * 3" is worked out as (-2) * 3.
            value = -factor();
        } else {
            value = sum();
            if (peek() != ')') return fail("a \"(\" is not closed");
            ++at_;
        }
        // Coming back out lowers the count, so brackets side by side do not add up, however many
        // there are.
        --depth_;
        return value;
    }
    // Takes the longest run of digits and dots, so "1.2.3" is one malformed number. Exponents are
    // not part of the grammar: "1e3" reads the 1 and then fails on the "e".
    double number() {
        size_t end = at_;
        while (end < text_.size() && ((text_[end] >= '0' && text_[end] <= '9') || text_[end] == '.')) ++end;
        // Read in the classic locale, whatever the player's, as JSON numbers are.
        std::istringstream in{std::string(text_.substr(at_, end - at_))};
        in.imbue(std::locale::classic());
        double value = 0;
        if (!(in >> value) || in.peek() != std::char_traits<char>::eof())
            return fail("a number is malformed: " + inQuotes(text_.substr(at_, end - at_)));
        at_ = end;
        return value;
    }
    double parameter() {
        const size_t start = at_;
        while (at_ < text_.size() && isNameCharacter(text_[at_], at_ == start)) ++at_;
        const std::string_view name = text_.substr(start, at_ - start);
        if (name.empty())
            return fail(at_ < text_.size() ? "unexpected " + inQuotes(text_.substr(at_, 1))
                                           : std::string("it ends where a value should follow"));
        const TemplateParameter* p = findParameter(values_, name);
        if (!p) return fail("unknown parameter " + inQuotes(name) + didYouMean(name, namesOf(values_)));
        // The dot must follow the name directly. In "size.xy" the x is taken and the y is left
        // over, which evaluate reports as unexpected.
        if (at_ < text_.size() && text_[at_] == '.') {
            const char side = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
            if (kindOf(p->value) != Kind::Numbers || p->value.size() != 2 || (side != 'x' && side != 'y'))
                return fail(inQuotes(name) + " has no side " + inQuotes(text_.substr(at_, 2)) +
                            ": only a list of two numbers has .x and .y");
            at_ += 2;
            return p->value[side == 'x' ? 0 : 1].get<double>();
        }
        if (kindOf(p->value) != Kind::Number)
            return fail(inQuotes(name) + " is " + describeKind(p->value) + ", not a number");
        return p->value.get<double>();
    }
    // Skips spaces, then shows the next character without taking it. The '\0' given at the end
    // matches no operator, so the loops in sum and product stop there.
    char peek() {
        skipSpaces();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void skipSpaces() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    // Keeps the first problem and jumps to the end of the text, so that the callers' loops stop.
    // The 0 is a filler: evaluate returns no value once a problem is set.
    double fail(std::string problem) {
        if (problem_.empty()) problem_ = std::move(problem);
        at_ = text_.size();
        return 0;
    }

    // 64 levels pass and the 65th fails.
    static constexpr int kMostNested = 64;

    std::string_view text_;
    const TemplateParameters& values_;
    size_t at_ = 0;
    int depth_ = 0;
    std::string problem_;
};

// A whole number stays one, so that it may set an integer field.
Json numberJson(double value) {
    // Below 1e15 a double holds whole numbers exactly, and they fit in int64_t. So 36 / 2 becomes
    // the integer 18, while 18.5 stays a floating-point number.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) return Json(int64_t(value));
    return Json(value);
}

// A string to be replaced and the label its errors carry. The pointer leads into the document,
// which must outlive the list.
struct Use {
    const Json* node;
    std::string label;
};

// Every string of the template that uses a parameter, with the object it lies in.
void collectUses(const Json& node, const std::string& label, bool root, std::vector<Use>& uses) {
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (!text.empty() && (text[0] == '$' || text[0] == '=' || text.find("${") != std::string::npos))
            uses.push_back({&node, label});
        return;
    }
    if (!node.is_structured()) return;
    std::string inner = label;
    if (node.is_object())
        for (const char* key : {"id", "name"})
            if (auto it = node.find(key); it != node.end() && it->is_string()) {
                // The nearest enclosing object with an id or a name supplies the label, and the id
                // wins when both are strings.
                inner = "object " + inQuotes(it->get_ref<const std::string&>());
                break;
            }
    if (node.is_object()) {
        // Values are searched, keys are not. The root's own "parameters" are skipped, so a default
        // written as "$a" stays as it is there.
        for (const auto& [key, value] : node.items())
            if (!(root && key == "parameters")) collectUses(value, inner, false, uses);
    } else {
        for (const Json& element : node) collectUses(element, inner, false, uses);
    }
}

}  // namespace

bool isIdentifierName(std::string_view name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (!isNameCharacter(name[i], i == 0)) return false;
    return true;
}

// Gives null for an unknown name. The pointer leads into the list, so it lasts only until the list
// changes.
const TemplateParameter* findParameter(const TemplateParameters& parameters, std::string_view name) {
    for (const TemplateParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// A bad declaration is reported and left out, while the good ones beside it are still returned.
// Having no "parameters" at all is not an error.
TemplateParameters readTemplateParameters(const JsonDocument& doc, ErrorList& errors) {
    TemplateParameters parameters;
    const Json& root = doc.root();
    auto declared = root.is_object() ? root.find("parameters") : root.end();
    if (!root.is_object() || declared == root.end()) return parameters;
    if (!declared->is_object()) {
        errors.add(doc.line(*declared), "root",
                   "parameters: expected an object of names and the values a copy gets when it gives "
                   "none, got " +
                       describeJson(*declared));
        return parameters;
    }
    for (const auto& [name, value] : declared->items()) {
        std::string problem;
        if (!isIdentifierName(name))
            problem = "is no name: letters, digits and \"_\", not starting with a digit";
        else if (ObjectReader::isObjectKey(name))
            problem = "would hide the object key of that name on every copy";
        else if (kindOf(value) == Kind::Other)
            problem =
                "is a number, a string, true or false, or a list of numbers, not " + describeJson(value);
        if (problem.empty())
            parameters.push_back({name, value});
        else
            errors.add(doc.line(value), "root", "parameter " + inQuotes(name) + " " + problem);
    }
    return parameters;
}

// Lists must also match in length: a default of [36, 22] refuses [1, 2, 3]. For the other kinds
// the value itself does not matter, so a default of "#fff" accepts another string.
std::string parameterMismatch(const TemplateParameter& parameter, const Json& given) {
    const Kind kind = kindOf(parameter.value);
    if (kindOf(given) == kind && (kind != Kind::Numbers || given.size() == parameter.value.size())) return {};
    return "expected " + describeKind(parameter.value) + ", got " + describeJson(given);
}

namespace {

// `text` with each "${name}" replaced by that parameter's string or number; empty with `problem`
// saying why when one cannot be.
std::optional<std::string> spliced(std::string_view text, const TemplateParameters& values,
                                   std::string& problem) {
    std::string out;
    size_t at = 0;
    // Searches the original text and not the output, so a "${" inside a spliced value is left
    // alone. For "a.${n}.b" with n at 3, the loop copies "a." and adds "3"; the tail ".b" is added
    // after it.
    for (size_t open; (open = text.find("${", at)) != std::string_view::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            problem = "\"${\" is not closed by \"}\"";
            return std::nullopt;
        }
        const std::string_view name = text.substr(open + 2, close - open - 2);
        const TemplateParameter* p = findParameter(values, name);
        if (!p) {
            problem = "unknown parameter " + inQuotes(name) + didYouMean(name, namesOf(values));
            return std::nullopt;
        }
        if (!p->value.is_string() && !p->value.is_number()) {
            problem = "only a string or a number stands inside a text, not " + describeJson(p->value);
            return std::nullopt;
        }
        out.append(text.substr(at, open - at));
        // A dump would put quotes around a string, so strings are taken raw and numbers in their
        // JSON form.
        out += p->value.is_string() ? p->value.get<std::string>() : p->value.dump();
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

// Collects the strings first and replaces them afterwards, so a value put in is not searched in
// its turn: a parameter holding the string "$b" leaves "$b" in the document.
void applyTemplateParameters(JsonDocument& doc, const TemplateParameters& values, ErrorList& errors) {
    std::vector<Use> uses;
    collectUses(doc.root(), "root", true, uses);
    for (const Use& use : uses) {
        const std::string& text = use.node->get_ref<const std::string&>();
        // collectUses passes over empty strings, so there is a first character to drop. The view
        // leads into the document's string and must not be used once that string is replaced.
        const std::string_view body = std::string_view(text).substr(1);
        std::string problem;
        std::optional<Json> value;
        // Tested first, because "${name}" also begins with "$". A string such as "=${n} + 1" is
        // therefore joined as text and not calculated.
        if (text.find("${") != std::string::npos) {
            if (auto joined = spliced(text, values, problem)) value = Json(std::move(*joined));
        } else if (text[0] == '$') {
            // A whole "$name" takes the parameter's value unchanged, so a list or a boolean keeps
            // its kind.
            if (const TemplateParameter* p = findParameter(values, body))
                value = p->value;
            else
                problem = "unknown parameter " + inQuotes(body) + didYouMean(body, namesOf(values));
        } else if (auto number = Expression(body, values).evaluate(problem)) {
            value = numberJson(*number);
        }
        // A string that fails stays in the document and the loop goes on, so later bad strings are
        // reported too.
        if (value)
            doc.replaceString(*use.node, std::move(*value));
        else
            errors.add(doc.line(*use.node), use.label, inQuotes(text) + ": " + problem);
    }
}

}  // namespace pb
