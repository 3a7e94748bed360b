#include <QBoxLayout>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

// Technical page for the unit's developers: compare with a file, default
// tables as source text. Hidden from the start.
constexpr FormRow buttons[] = {
    {{"cmd_def_param:default param", "cmd_default_cal:default calib", "cmd_cfg_comp:config compare",
      "txt_test_addr", "txt_test_data"}},
};
constexpr FormRow memo[] = {
    {{"mem_default:mem_default"}},
};

}  // namespace

void build_technical_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(buttons, top);
    box->addWidget(top);
    auto* text = new QWidget;
    make_grid(memo, text);
    box->addWidget(text, 1);
    add_page(editor, "TabSheet4:TabSheet4", content, true);
}

}  // namespace gnx::gui
