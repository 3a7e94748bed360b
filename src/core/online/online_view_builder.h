#pragma once
// Building an online view (online_view.h): one entry per control, in the
// order controls are first named, and the setters the opening and the poll
// views share. Used by online_view.cpp and online_open_view.cpp only.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "online/online_view.h"
#include "texts/captions.h"
#include "texts/messages.h"

namespace gnx::online_view_building {

// Columns of the multi-sensor window's sensors.
inline constexpr int sensor_columns = 3;

inline std::string n(int i) { return std::to_string(i); }

// Collects one entry per control, in the order controls are first named.
class ViewBuilder {
public:
    ControlView& at(const std::string& control)
    {
        for (ControlView& c : view_.controls)
            if (c.control == control) return c;
        view_.controls.push_back(ControlView{control, {}, {}, {}, {}, {}, {}, {}});
        return view_.controls.back();
    }
    void text(const std::string& control, std::string text) { at(control).text = std::move(text); }
    void show(const std::string& control, bool visible) { at(control).visible = visible; }
    void show(std::initializer_list<const char*> controls, bool visible)
    {
        for (const char* c : controls) show(c, visible);
    }
    void captions(const std::vector<Caption>& captions)
    {
        for (const Caption& c : captions) text(c.control, c.text);
    }
    // A red indication, hidden until a poll shows it.
    void indication(const std::string& control)
    {
        ControlView& c = at(control);
        c.visible = false;
        c.foreground = Colour::red;
    }
    void logger_box(bool log_file_chosen)
    {
        ControlView& c = at("chk_datalogger");
        c.checked = false;
        c.enabled = log_file_chosen;
    }
    void interface_state(bool connected, Language language)
    {
        ControlView& c = at("stb_status");
        c.text = std::string(message_text(connected ? MsgId::MsgPortConnected : MsgId::MsgPortNotConnected, language));
        c.background = connected ? Colour::normal : Colour::red;
    }
    // Every value and indication of a poll marked current, or marked stale
    // without its text and visibility (the control keeps the last ones).
    void values(const OnlineView& values, bool stale)
    {
        for (const ControlView& c : values.controls)
            if (c.text || c.visible) at(c.control).stale = stale;
    }
    OnlineView& view() { return view_; }
    OnlineView take() { return std::move(view_); }

private:
    OnlineView view_;
};

}  // namespace gnx::online_view_building
