// Duplicate-key and depth checks during a JSON parse.
#include "JsonParseGuard.h"

#include "SkeletonJson.h"

namespace engine::skeleton {

// Keeps a stack with one frame per open object or array. Each parse event moves the top frame's
// key or element index on, so the frames read from bottom to top spell the path an error names.
// Events must come in document order, because a value is counted against whatever container is on
// top.
std::string JsonParseGuard::Path() const {
    std::string p;
    for (const auto& f : stack_) {
        if (f.array && f.index >= 0) p = Index(p, static_cast<std::size_t>(f.index));
        if (!f.array && !f.key.empty()) p = Join(p, f.key);
    }
    return p;
}

void JsonParseGuard::Element() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
}

void JsonParseGuard::On(Step step, std::string_view key) {
    switch (step) {
        case Step::ObjectStart:
        case Step::ArrayStart:
            // Counts the new container as an element of the array around it, so this must precede
            // the push. With maxDepth_ 2, a third nested start throws.
            Element();
            if (static_cast<int>(stack_.size()) >= maxDepth_)
                throw SkeletonLoadError(source_ + ": " + Path() + ": nested deeper than " + std::to_string(maxDepth_) +
                                        " levels");
            stack_.push_back({step == Step::ArrayStart, {}, -1, {}});
            break;
        case Step::ObjectEnd:
        case Step::ArrayEnd:
            if (!stack_.empty()) stack_.pop_back();
            break;
        case Step::Key:
            if (stack_.empty()) break;
            if (!stack_.back().keys.emplace(key).second) {
                // Drops the previous key so Path() ends at the object; otherwise a repeated "b"
                // after "c" would read "c.b".
                stack_.back().key.clear();
                throw SkeletonLoadError(source_ + ": " + Join(Path(), key) + ": duplicate key");
            }
            stack_.back().key = std::string(key);
            break;
        case Step::Value: Element(); break;
    }
}

}  // namespace engine::skeleton
