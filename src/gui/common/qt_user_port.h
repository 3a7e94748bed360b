#pragma once
// The core's way to the person at the screen, with Qt: modal message boxes
// with the window's caption as title, and the wait cursor.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "user_port.h"

namespace gnx::gui {

class QtUserPort : public UserPort {
public:
    void set_parent(QWidget* parent) { parent_ = parent; }
    // Without anybody at the screen (rendering pages for documentation):
    // messages go to stderr and questions are declined.
    void set_unattended(bool unattended) { unattended_ = unattended; }
    // Told of every message box once it is closed: its text and the button
    // that closed it ("OK", "Cancel").
    using MessageRecord = std::function<void(const QString& text, const QString& button)>;
    void set_message_record(MessageRecord record) { record_ = std::move(record); }

    void show_error(std::string_view text) override;
    void show_info(std::string_view text) override;
    bool confirm(std::string_view text) override;
    // A question box with a button per answer (the first the default, of
    // two answers the last; the last also taken by Escape); recorded
    // with the chosen answer's text. Unattended: the last answer.
    int choose(std::string_view text, std::span<const std::string_view> answers) override;
    void set_busy(bool busy) override;
    void process_events() override;

private:
    QString title() const;
    QPointer<QWidget> parent_;
    int busy_depth_ = 0;
    bool unattended_ = false;
    MessageRecord record_;
};

}  // namespace gnx::gui
