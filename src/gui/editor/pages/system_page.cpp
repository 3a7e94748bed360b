/*
 * Builds the system tab in two columns: language and sensors at the left, display and
 * communication at the right. It lays out its content widget itself instead of calling
 * make_content, and so sets margins and spacing here.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

void build_system_page(QTabWidget* editor)
{
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(10, 10, 10, 10);
    columns->setSpacing(16);
    auto* left = new QVBoxLayout;
    auto* lang = new QWidget;
    make_grid(page_rows::system_language, lang);
    left->addWidget(lang);
    left->addWidget(make_group(page_rows::system_sensors_group, page_rows::system_sensors));
    // Each column ends in a stretch, so that the shorter one also starts at the top and is not
    // spread out.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(make_group(page_rows::system_display_group, page_rows::system_display));
    auto* comm = new QWidget;
    make_grid(page_rows::system_communication, comm);
    right->addWidget(comm);
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    // Keeps both columns at the left in a wide window.
    columns->addStretch(1);
    add_page(editor, page_rows::system_page, content, true);
}

}  // namespace gnx::gui
