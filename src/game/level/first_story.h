#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace pb {

template <class T>
class TypeBuilder;

// Play on the main menu: a fresh installation is told the story before it plays; once the story has
// been seen (read to its end or left) or a level has been won, Play carries on at the furthest level
// unlocked (`playScene` when the build holds no level at all).
class FirstStory final : public Behaviour {
public:
    static constexpr std::string_view kStorySeenKey = "storySeen";

    int storyScene = 0;
    int playScene = 0;

    void Play();
    void Seen();

    static void describe(TypeBuilder<FirstStory>& t);
};

}  // namespace pb
