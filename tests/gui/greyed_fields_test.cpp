// Greyed fields on the editor pages stay readable: their text stands out
// from their greyed background as ordinary text must (contrast 4.5:1), and
// is still told apart from the fields that take input.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPalette>
#include <cmath>

#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

double luminance(QColor c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(GreyedFields, PulseOutputFieldsSwitchedOffAreReadable)
{
    EditorFixture f;
    f.pick("cmb_imp_fun_1", 0);  // no pulse output: its values are greyed
    for (const char* name : {"txt_imp_cycle", "txt_imp_len", "txt_imp"}) {
        SCOPED_TRACE(name);
        QLineEdit* field = f.ui().edit(name);
        ASSERT_FALSE(field->isEnabled());
        const QPalette& p = field->palette();
        const QColor text = p.color(QPalette::Disabled, QPalette::Text);
        EXPECT_GE(contrast(text, p.color(QPalette::Disabled, QPalette::Base)), 4.5);
        EXPECT_GE(contrast(text, p.color(QPalette::Active, QPalette::Text)), 1.5) << "still looks greyed";
    }
}

}  // namespace
}  // namespace gnx::test
