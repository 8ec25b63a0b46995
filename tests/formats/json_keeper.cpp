// A plug-in that keeps a JSON tree for as long as it is loaded, and frees it when it is unloaded: at the host's exit
// too, after the exit has ended the host's other threads wherever they were.

#include <norvane/formats/json_reader.h>

namespace {

struct KeptTree {
    KeptTree() { reader.Parse(LR"([{"id":1,"name":"kept","ok":true},{"id":2,"tags":["a"]},{"id":3}])", true); }

    NJsonReader reader;
} s_oKept;

} // namespace
