/*
 * Reveals a list of sentences in one label, with the label's own text as the record of progress. A
 * coroutine appends characters while Update compares the label with the current sentence and shows
 * the continue button on a match. NextSentence and Hurry both stop the coroutine before they
 * write, so only one writer is at work on the label.
 */
#include "game/level/story.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace pb {

namespace {
// The length of the UTF-8 character starting with `lead`, so a letter is never typed in halves.
size_t characterLength(unsigned char lead) {
    // Tested from the highest down, as 0xF0 would pass the lower tests too: 0xC3 gives 2, 0xE2
    // gives 3. A stray continuation byte counts as 1, so typing still advances.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void story::describe(TypeBuilder<story>& t) {
    t.field("textDisplay", &story::textDisplay)
        .field("sentences", &story::sentences)
        .field("typingSpeed", &story::typingSpeed)
        .field("continueButton", &story::continueButton)
        .operation("NextSentence", &story::NextSentence)
        .operation("Hurry", &story::Hurry);
}

void story::Start() {
    source.reset(gameObject().GetComponent<AudioSource>());
    StartCoroutine(Type());
}

void story::Update() {
    Text* label = textDisplay.get();
    if (!label || index >= int(sentences.size())) return;
    if (label->text == sentences[size_t(index)]) showContinue(true);
}

Routine story::Type() {
    if (index >= int(sentences.size())) co_return;
    // A copy, so the text being typed stays the same across the waits whatever happens to index.
    const std::string sentence = sentences[size_t(index)];
    for (size_t at = 0; at < sentence.size();) {
        const size_t length = characterLength(static_cast<unsigned char>(sentence[at]));
        if (Text* label = textDisplay.get()) label->text += sentence.substr(at, length);
        at += length;
        co_await WaitForSeconds{typingSpeed};
    }
}

// A sentence cut short must not go on typing into the next one's label.
void story::NextSentence() {
    StopAllCoroutines();
    if (AudioSource* sound = source.get()) sound->Play();
    showContinue(false);
    Text* label = textDisplay.get();
    // With three sentences index stops at 2; a further call only empties the label and hides the
    // button.
    if (index < int(sentences.size()) - 1) {
        ++index;
        if (label) label->setText({});
        StartCoroutine(Type());
        return;
    }
    if (label) label->setText({});
    showContinue(false);
}

void story::Hurry() {
    Text* label = textDisplay.get();
    if (!label || index >= int(sentences.size())) return;
    const std::string& sentence = sentences[size_t(index)];
    if (label->text == sentence) {
        NextSentence();
        return;
    }
    // Left running, the routine would append its remaining letters to the whole sentence, which
    // would then no longer match.
    StopAllCoroutines();
    label->setText(sentence);
    showContinue(true);
}

void story::showContinue(bool shown) {
    if (GameObject* button = continueButton.get()) button->SetActive(shown);
}

}  // namespace pb
