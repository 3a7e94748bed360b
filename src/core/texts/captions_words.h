#pragma once
// Building blocks of the caption sources (not part of the public interface):
// one text in the three languages, written English, German, French as the
// texts are read side by side, and a list that collects captions for one
// language.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/captions.h"

namespace gnx::captions_detail {

struct Words {
    std::string_view en;
    std::string_view de;
    std::string_view fr;

    constexpr std::string_view in(Language language) const
    {
        switch (language) {
        case Language::german: return de;
        case Language::english: return en;
        case Language::french: return fr;
        }
        return {};
    }
};

// A caption that is the same for every unit and layout.
struct FixedCaption {
    std::string_view control;
    Words words;
};

inline std::string num(int n) { return std::to_string(n); }

// Collects captions in the order they are applied.
class CaptionList {
public:
    explicit CaptionList(Language language) : language_(language) {}

    Language language() const { return language_; }
    std::string_view pick(const Words& words) const { return words.in(language_); }

    void add(std::string control, std::string text) { out_.push_back({std::move(control), std::move(text)}); }
    // prefix + the word of the language + suffix
    void add(std::string control, std::string_view prefix, const Words& words, std::string_view suffix = {})
    {
        std::string text(prefix);
        text += pick(words);
        text += suffix;
        add(std::move(control), std::move(text));
    }
    void add(std::span<const FixedCaption> rows)
    {
        for (const FixedCaption& row : rows) add(std::string(row.control), {}, row.words);
    }

    std::vector<Caption> take() { return std::move(out_); }

private:
    Language language_;
    std::vector<Caption> out_;
};

// The main window's caption groups, each appended in its page's order.
void add_shell_captions(CaptionList& out, const DeviceImage& image);
void add_measuring_captions(CaptionList& out, const DeviceImage& image, const LayoutFacts& facts);
void add_flow_calibration_captions(CaptionList& out, const MenuNumbers& numbers);
void add_brontis_calibration_captions(CaptionList& out, const DeviceImage& image);
void add_roping_captions(CaptionList& out, const LayoutFacts& facts);
void add_alarm_and_output_captions(CaptionList& out, const DeviceImage& image, const LayoutFacts& facts);
void add_pulse_and_input_captions(CaptionList& out);
void add_system_captions(CaptionList& out, const DeviceImage& image, const LayoutFacts& facts, const MenuNumbers& numbers);
void add_status_captions(CaptionList& out);

}  // namespace gnx::captions_detail
