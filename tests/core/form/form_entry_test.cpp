// Entry on the form state without a window: a field's exit stores through
// its range check or refuses with the window's message, boxes and check
// boxes store and re-shape the editor through their handlers, commit_form
// leaves what still shows the presented value, and the key rules of the
// numeric fields.
#include "form/form_entry.h"

#include <gtest/gtest.h>

#include "form/editor_form.h"
#include "model/register_names.h"
#include "model/value_text.h"
#include "support/recording_user_port.h"

namespace gnx {
namespace {

struct Editing {
    test::RecordingUserPort user;
    Catalogue texts{Language::english};
    DeviceImage image;
    FormState form;
    EntryContext context{user, texts, '.', 1, LayoutInputs{}};

    explicit Editing(int type)
    {
        form = start_editor_form(image, EditorSettings{});
        image.set_sensor_type(type);
        show_loaded_configuration(form, image, 1, '.');
    }
    // The user types text into the control and leaves it.
    void type_and_leave(std::string_view control, const std::string& text)
    {
        form.set_text(control, text);
        leave_control(form, image, context, control);
    }
    // The user picks an item of a box, then leaves it.
    void pick(std::string_view box, int index)
    {
        form.set_index(box, index);
        run_entry_actions(form, image, context, box_chosen(form, image, box));
        leave_control(form, image, context, box);
    }
};

TEST(FormEntry, AFieldsExitStoresInItsRangeAndRefusesBeyondIt)
{
    struct Case {
        const char* field;
        const char* typed;
        int block_index;     // ParamBlock
        std::int32_t stored;  // after the exit (the old value when refused)
        bool refused;
    };
    const Case cases[] = {
        {"txt_mes_end", "200", param::range_end, 200, false},
        {"txt_mes_end", "0", param::range_end, 0, false},
        {"txt_mes_end", "99999", param::range_end, 1000, true},
        {"txt_mes_anf", "-1", param::range_start, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.typed);
        Editing e(0);
        ASSERT_EQ(e.image.ParamBlock[param::range_end], 1000);
        e.type_and_leave(c.field, c.typed);
        EXPECT_EQ(e.image.ParamBlock[c.block_index], c.stored);
        EXPECT_EQ(e.user.errors().size(), c.refused ? 1u : 0u);
        // The field shows the value stored, refused or not.
        EXPECT_EQ(e.form.text(c.field), std::to_string(c.stored));
    }
}

TEST(FormEntry, AFieldLeftAsShownStoresNothing)
{
    Editing e(0);
    e.image.ParamBlock[param::range_end] = 1000;
    const DeviceImage before = e.image;
    e.type_and_leave("txt_mes_end", e.form.text("txt_mes_end"));
    EXPECT_EQ(e.image.ParamBlock, before.ParamBlock);
    EXPECT_TRUE(e.user.errors().empty());
}

// The alarm type's box stores through the commit and lays the alarm value's
// fields out again (the flow and temperature alarms of a Quenta3).
TEST(FormEntry, ABoxHandlerStoresAndLaysTheEditorOutAgain)
{
    Editing e(8);
    choose_firmware(e.form, e.image, 630, 1, '.');
    EXPECT_TRUE(e.form.shown("txt_al1val"));
    EXPECT_FALSE(e.form.shown("txt_alflow_val"));
    e.pick("cmb_al1typ", 4);
    EXPECT_EQ(e.image.ParamBlock[param::alarm_type], 4);
    EXPECT_TRUE(e.form.shown("txt_alflow_val"));
    EXPECT_FALSE(e.form.shown("txt_al1val"));
    e.pick("cmb_al1typ", 5);
    EXPECT_TRUE(e.form.shown("txt_altemp_val"));
    EXPECT_TRUE(e.form.shown("lbl_unit_altemp"));
}

TEST(FormEntry, TheTagIsCommittedAndShownAsItsRegistersHoldIt)
{
    Editing e(0);
    e.type_and_leave("txt_tag", "LINE 7");
    EXPECT_EQ(regs_as_text(e.image, param::tag_text, 5), "LINE 7    ");
    EXPECT_EQ(e.form.text("txt_tag"), "LINE 7    ");
}

// The reference sensor's box: ticking it sets bit 0; clearing it resets
// the factors Ke and Kd and hides the reference rows.
TEST(FormEntry, ClearingTheReferenceSensorResetsKeAndKd)
{
    Editing e(5);
    e.form.set_checked("chk_ref_sens", true);
    run_entry_actions(e.form, e.image, e.context, check_set(e.form, e.image, "chk_ref_sens"));
    EXPECT_EQ(e.image.CalibBlock[calib::reference_sensor] & 1, 1);
    EXPECT_TRUE(e.form.shown("cmb_ref_mode"));
    e.image.CalibBlock[calib::brontis_ke] = 1234;
    e.image.CalibBlock[calib::brontis_kd] = 987;
    e.form.set_checked("chk_ref_sens", false);
    run_entry_actions(e.form, e.image, e.context, check_set(e.form, e.image, "chk_ref_sens"));
    EXPECT_EQ(e.image.CalibBlock[calib::reference_sensor], 0);
    EXPECT_EQ(e.image.CalibBlock[calib::brontis_ke], 1000);
    EXPECT_EQ(e.image.CalibBlock[calib::brontis_kd], 1000);
    EXPECT_FALSE(e.form.shown("cmb_ref_mode"));
}

// A box still showing no item (a value none of its items stands for) keeps
// its register when the form is committed.
TEST(FormEntry, CommitLeavesARegisterItsBoxCannotShow)
{
    Editing e(0);
    e.image.ParamBlock[param::alarm_type] = 77;
    show_again(e.form, e.image, 1, '.');
    EXPECT_EQ(e.form.index("cmb_al1typ"), -1);
    commit_form(e.form, e.image, 1);
    EXPECT_EQ(e.image.ParamBlock[param::alarm_type], 77);
}

TEST(FormEntry, KeysANumericFieldTakes)
{
    struct Case {
        const char* field;
        char32_t key;
        const char* current;
        int decimal_point;  // register 14
        bool taken;
    };
    const Case cases[] = {
        {"txt_filter", U'5', "", 0, true},       {"txt_filter", U'.', "1", 0, true},
        {"txt_filter", U'a', "", 0, false},      {"txt_filter", U'.', "1.5", 0, false},
        {"txt_imp_len", U'.', "1", 0, false},    {"txt_mes_end", U'.', "1", 0, false},
        {"txt_mes_end", U'.', "1", 1, true},     {"txt_tag", U'a', "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " after '" + c.current + "'");
        DeviceImage image;
        image.ParamBlock[param::decimal_point] = c.decimal_point;
        EXPECT_EQ(key_allowed(c.field, c.key, c.current, image, '.'), c.taken);
    }
    EXPECT_FALSE(has_key_rule("txt_tag"));
    EXPECT_TRUE(has_key_rule("txt_cal_2_5"));
}

}  // namespace
}  // namespace gnx
