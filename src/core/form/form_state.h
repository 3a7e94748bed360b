#pragma once
// The main window's editor as data: for every named control its kind, shown
// and enabled state, text (an edit field's content, a caption; a box's
// selected item), a box's items and selected index, a check box's state, a
// bar's value, and the red mark of a poor quality value. The layout, the
// presentation and the protocol work on this; the window applies it to its
// widgets by name and reads the user's input back into it.
//
// The operations mirror what the window does to a widget: showing a control
// the form does not hold, or giving a box a caption, changes nothing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "reports/form_facts.h"

namespace gnx {

enum class ControlKind : char { label, edit, box, check, button, panel, memo, bar, group, page, tabs, frame };

// The kind a page table's cell gives by its name's prefix: txt_ edit field,
// cmb_ box, chk_ check box, cmd_/Button/BitBtn button, pnl_ display panel,
// mem_ text area, pgb_ bar, anything else a label.
ControlKind kind_of_cell(std::string_view name);

struct ControlState {
    ControlKind kind = ControlKind::label;
    bool shown = true;
    bool enabled = true;
    std::string text;  // UTF-8
    std::vector<std::string> items;
    int index = -1;
    bool checked = false;
    int value = 0;
    int maximum = 100;  // a bar's range is 0..maximum
    bool marked = false;
    // The group, page or tab widget holding the control (empty: the window
    // or not known); the form seeded from the page tables knows it.
    std::string parent;
};

class FormState : public FormFacts {
public:
    using Controls = std::map<std::string, ControlState, std::less<>>;

    void add(std::string name, ControlState state) { controls_.insert_or_assign(std::move(name), std::move(state)); }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const ControlState* find(std::string_view name) const;
    ControlState* find(std::string_view name);
    const Controls& all() const { return controls_; }
    Controls& all() { return controls_; }

    // FormFacts: an unknown control is hidden and has no text.
    bool shown(std::string_view name) const override;
    std::string text(std::string_view name) const override;
    // Shown and enabled, and so are the groups and pages holding it: the
    // user can reach the control.
    bool reachable(std::string_view name) const;

    void show(std::string_view name, bool visible);
    void enable(std::string_view name, bool enabled);
    bool enabled(std::string_view name) const;
    // The caption of a label, button, check box, group or page, or the
    // content of an edit field or panel; a box keeps its selection.
    void set_text(std::string_view name, std::string text);

    // A box's selected item (-1: none, or no such box) and its items.
    int index(std::string_view name) const;
    // Selects item i, or none for an index outside the list.
    void set_index(std::string_view name, int i);
    int count(std::string_view name) const;
    // A new list selects its first item, as a box filled from empty does.
    void set_items(std::string_view name, std::vector<std::string> items);
    // Renames items from position first on, keeping the selection.
    void rename_items(std::string_view name, int first, const std::vector<std::string>& items);

    bool checked(std::string_view name) const;
    void set_checked(std::string_view name, bool on);
    void set_value(std::string_view name, int value);
    void mark(std::string_view name, bool red);

    // Every show() since the last forget_shows(), in order: a window that
    // applies the form shows and hides in the same order, so that a group
    // shown lays out its rows as they stand at that moment.
    struct ShowCall {
        std::string name;
        bool visible;
    };
    const std::vector<ShowCall>& show_calls() const { return show_calls_; }
    // The entries an operation above changed (or set to what they held)
    // since the last forget_shows(), repeats included: a window that read
    // the form just before applies only these.
    const std::vector<const ControlState*>& touched() const { return touched_; }
    void forget_shows()
    {
        show_calls_.clear();
        touched_.clear();
    }

private:
    ControlState* touch(std::string_view name);

    Controls controls_;
    std::vector<ShowCall> show_calls_;
    std::vector<const ControlState*> touched_;
};

}  // namespace gnx
