#pragma once
// The text form of a scheme file as a tree: an object header, property lines `path = value`,
// values (integers, numbers, identifiers, strings, sets, collections of items, byte blocks,
// lists). Reading checks only the grammar; what a property means is applied elsewhere.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype::sch {

struct Property;

struct Item {
    std::vector<Property> props;
};

struct Value {
    enum Kind { Integer, Number, Ident, String, Set, Collection, Binary, List } kind = Integer;
    int64_t integer = 0;
    double number = 0;
    std::string text;              // identifier, string bytes, or binary bytes
    std::vector<std::string> set;  // set elements
    std::vector<Item> items;       // collection items
    std::vector<Value> list;       // list values
};

struct Property {
    std::string path;  // dotted, as written
    Value value;
    int line = 0;
};

struct Object {
    std::string name, className;
    std::vector<Property> props;
};

// A text that breaks the grammar; what() says where and why.
class GrammarError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Object ParseText(std::string_view text);  // throws GrammarError

// Writing helpers: a string value in quoted pieces and #codes, split with '+' when long.
std::string QuoteString(std::string_view bytes, const std::string& indent);

}  // namespace lumatype::sch
