#pragma once
// What the configuration protocol and the printout read from the editor: for
// a control named as in the window, whether the layout shows it and the text
// the user sees. "Shown" is the layout's decision (a tab page by its tab, any
// other control by its own flag), whatever page happens to be current. Text
// is UTF-8: a label's, group's or tab's caption, an edit field's content, a
// box's selected item (empty without a selection).
#include <map>
#include <string>
#include <string_view>

namespace gnx {

class FormFacts {
public:
    virtual ~FormFacts() = default;
    virtual bool shown(std::string_view control) const = 0;
    virtual std::string text(std::string_view control) const = 0;
};

// Facts held in a table: a control that is not in it is hidden and has no text.
class FormFactTable : public FormFacts {
public:
    struct Fact {
        bool shown = true;
        std::string text;
    };
    void set(std::string control, bool shown, std::string text) { facts_[std::move(control)] = Fact{shown, std::move(text)}; }
    void set_shown(std::string_view control, bool shown);

    bool shown(std::string_view control) const override;
    std::string text(std::string_view control) const override;

private:
    std::map<std::string, Fact, std::less<>> facts_;
};

}  // namespace gnx
