#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
struct Routine;
class Text;
class AudioSource;

// Types the story out one sentence at a time, letter by letter; the continue button appears once a
// sentence stands whole and moves on to the next. A tap on the story (Hurry) finishes the sentence
// being typed, and on a whole one goes on as the continue button does.
class story final : public Behaviour {
public:
    Ref<Text> textDisplay;
    std::vector<std::string> sentences;
    float typingSpeed = 0;
    Ref<GameObject> continueButton;

    void NextSentence();
    void Hurry();

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<story>& t);

private:
    Routine Type();
    void showContinue(bool shown);

    int index = 0;
    Ref<AudioSource> source;
};

}  // namespace pb
