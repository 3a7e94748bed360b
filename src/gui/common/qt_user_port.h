#pragma once
// The core's way to the person at the screen, with Qt: modal message boxes
// with the window's caption as title, and the wait cursor.
#include <QPointer>
#include <QWidget>

#include "user_port.h"

namespace gnx::gui {

class QtUserPort : public UserPort {
public:
    void set_parent(QWidget* parent) { parent_ = parent; }
    // Without anybody at the screen (rendering pages for documentation):
    // messages go to stderr and questions are declined.
    void set_unattended(bool unattended) { unattended_ = unattended; }

    void show_error(std::string_view text) override;
    void show_info(std::string_view text) override;
    bool confirm(std::string_view text) override;
    void set_busy(bool busy) override;
    void process_events() override;

private:
    QString title() const;
    QPointer<QWidget> parent_;
    int busy_depth_ = 0;
    bool unattended_ = false;
};

}  // namespace gnx::gui
