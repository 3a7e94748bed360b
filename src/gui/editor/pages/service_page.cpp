/*
 * Builds the service tab: an inner tab widget with three sensor status pages, and below it a grid
 * with the dump and execute commands. The status pages put sensor groups side by side over a row
 * of buttons, and each group passes through display_look to become read-only. The controls start
 * without values. The refresh code later finds them by name, shows or hides the speed sensor's
 * page and enables its address buttons.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {
namespace {

// The status bits of a sensor's system word, one check box per sensor and
// mask; the boxes of 0x0020 and 0x0040 change their caption with the type.
constexpr const char* status_bits[] = {
    "chk_s#_0002:SYS_IIC_DISCON", "chk_s#_0020:SYS_SRAM_ERR",   "chk_s#_0040:SYS_TEMP_NODA", "chk_s#_0080:SYS_FRAM_ERR",
    "chk_s#_0100:SYS_PARA_ERR",   "chk_s#_0200:SYS_PARA_VIRGI", "chk_s#_0400:SYS_RESET_REQ",
};

// The number fields of a status group show what the sensor reports and
// take no entry: they look as the panels beside them do (no white field,
// figures at the right).
QGroupBox* display_look(QGroupBox* group)
{
    // The search goes through all levels below the group, so it also reaches fields inside nested
    // widgets. The group must be complete before this call, because a field added later would stay
    // editable.
    for (QLineEdit* field : group->findChildren<QLineEdit*>()) {
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // palette() gives a value to work on, so the new colour takes effect only through
        // setPalette.
        QPalette p = field->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        field->setPalette(p);
    }
    return group;
}

// Builds the status group of one numbered sensor. The rows are the same for each n, and the number
// keeps the control names apart: n = 2 gives pnl_s2_fw and txt_s2_nr.
QGroupBox* sensor_group(int n)
{
    Rows rows;
    rows.add({"chk_s#_act:Sensor OK"}, n);
    // The name lbl_fw_type has no '#', so repeating it would give three labels the same name. Only
    // sensor 1's caption gets it; the others are unnamed.
    rows.add({n == 1 ? "lbl_fw_type:FW-Typ" : ":FW-Typ", "pnl_s#_fw"}, n);
    rows.add({":FW-Version", "pnl_s#_ver"}, n);
    rows.add({"lbl_srvc_t#:Temperatur", "pnl_s#_temp", "lbl_srvc_t#_unit:°C"}, n);
    rows.add({":Nr.", "txt_s#_nr"}, n);
    rows.add({":Rev.", "txt_s#_rev"}, n);
    rows.add({"lbl_htype_#:H-Type", "txt_htype_#"}, n);
    rows.add({"lbl_maxt_#:max. Temp", "txt_maxt_#", "lbl_maxt_#_unit:°C"}, n);
    rows.add({"lbl_sysst_#:System", "txt_sysst_#"}, n);
    rows.add({"lbl_errwd_#:Status M", "txt_errwd_#"}, n);
    // For n = 2 the first pattern becomes chk_s2_0002, so the mask can be read from the control's
    // name.
    for (const char* bit : status_bits) rows.add({bit}, n);
    const std::string title = "grp_sens_" + std::to_string(n) + ":Sensor " + std::to_string(n);
    return display_look(make_group(title, rows.rows()));
}

// The page is returned without a parent; add_page puts it into the inner tab widget. The same
// holds for the two other status pages.
QWidget* standard_status()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout;
    for (int n = 1; n <= 3; ++n) groups->addWidget(sensor_group(n));
    groups->addStretch(1);
    v->addLayout(groups);
    Rows refresh;
    refresh.add({"cmd_srv_refresh:Aktualisieren"});
    auto* host = new QWidget;
    make_grid(refresh.rows(), host);
    v->addWidget(host);
    v->addStretch(1);
    return page;
}

// This table and the next two have fixed names because their groups exist once, so no sensor
// number is needed.
constexpr FormRow brontis_rows[] = {
    {{"chk_brontis_act:Sensor OK"}},
    {{":FW-Typ", "pnl_brontis_fw"}},
    {{":FW-Version", "pnl_brontis_ver"}},
    {{"lbl_sens_temp:Temperatur", "pnl_brontis_temp", ":°C"}},
    {{":Nr.", "txt_brontis_nr"}},
    {{":Rev.", "txt_brontis_rev"}},
    {{"lbl_srvc_brontis_syst:System", "pnl_brontis_stat_s"}},
    {{"lbl_srvc_brontis_stat_d:Status D", "pnl_brontis_stat_d"}},
    {{"lbl_srvc_brontis_stat_v:Status V", "pnl_brontis_stat_v"}},
    {{"lbl_srvc_brontis_stat_q:Status Q", "pnl_brontis_stat_q"}},
};

constexpr FormRow e2c_rows[] = {
    {{"chk_e2c_act:Sensor OK"}},
    {{":FW-Typ", "pnl_e2c_fw"}},
    {{":FW-Version", "pnl_e2c_ver"}},
    {{":Temperatur", "pnl_e2c_temp", ":°C"}},
    {{":Nr.", "txt_e2c_nr"}},
    {{":Rev.", "txt_e2c_rev"}},
    {{":Value", "pnl_e2c_val"}},
    {{":Ref.", "pnl_e2c_ref"}},
    {{":Quality", "pnl_e2c_qu"}},
    {{":Noise", "pnl_e2c_noise"}},
    {{":System", "pnl_e2c_sys"}},
    {{":Status D", "pnl_e2c_statd"}},
};

constexpr FormRow e3c_rows[] = {
    {{"chk_e3c_act:Sensor OK"}},
    {{":FW-Typ", "pnl_e3c_fw"}},
    {{":FW-Version", "pnl_e3c_ver"}},
    {{":Nr.", "txt_e3c_nr"}},
    {{":Rev.", "txt_e3c_rev"}},
    {{":System", "pnl_e3c_ste2c"}},
    {{":Status E3C", "pnl_e3c_ste3c"}},
    {{":ke", "pnl_e3c_ke"}},
    {{":kd", "pnl_e3c_kd"}},
};

QWidget* brontis_status()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout;
    // The three groups have 10, 12 and 9 rows. Top alignment keeps each at its own height instead
    // of stretching the shorter ones to the tallest.
    groups->addWidget(display_look(make_group("grp_brontis_sens:Sensor 1", brontis_rows)), 0, Qt::AlignTop);
    groups->addWidget(display_look(make_group("grp_e2c_sens:E2C", e2c_rows)), 0, Qt::AlignTop);
    groups->addWidget(display_look(make_group("grp_e3c_sens:E3C", e3c_rows)), 0, Qt::AlignTop);
    groups->addStretch(1);
    v->addLayout(groups);
    Rows refresh;
    // This page has its own refresh button. The suffix keeps its name distinct from the
    // cmd_srv_refresh button of the standard page.
    refresh.add({"cmd_srv_refresh_1:Aktualisieren"});
    auto* host = new QWidget;
    make_grid(refresh.rows(), host);
    v->addWidget(host);
    v->addStretch(1);
    return page;
}

// Builds the page of the speed sensor, which is numbered 4. Its names are written out, apart from
// the status bits, which reuse the shared patterns.
QWidget* speed_status()
{
    Rows rows;
    rows.add({"chk_s4_act:Sensor OK"});
    rows.add({":FW-Typ", "pnl_s4_fw"});
    rows.add({":FW-Version", "pnl_s4_ver"});
    rows.add({":Temperatur", "pnl_s4_temp", ":°C"});
    rows.add({":Nr.", "txt_s4_nr"});
    rows.add({":Rev.", "txt_s4_rev"});
    // Passing 4 turns the shared patterns into chk_s4_0002 and so on.
    for (const char* bit : status_bits) rows.add({bit}, 4);
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout;
    groups->addWidget(display_look(make_group("grp_sens_4:Sensor 4", rows.rows())), 0, Qt::AlignTop);
    groups->addStretch(1);
    v->addLayout(groups);
    Rows buttons;
    // The three address buttons are shown and enabled by show_speed_sensor once the sensor's block
    // has been read, so their names must match its address_buttons list.
    buttons.add({"Button1:Aktualisieren", "cmd_set_addr_1:Set addres to 1", "cmd_set_addr_2:Set addres to 2",
                 "cmd_set_addr_3:Set addres to 3"});
    auto* host = new QWidget;
    make_grid(buttons.rows(), host);
    v->addWidget(host);
    v->addStretch(1);
    return page;
}

constexpr FormRow tools[] = {
    {{"cmd_sensor_dump:Sensor Dump"}},
    {{"cmd_exec:Starten", "txt_file_exec", "cmd_open_exec:..."}},
};

}  // namespace

// All three status pages are created here whatever the sensor type. Two of them have the same
// caption, so code must tell them apart by name.
void build_service_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    QTabWidget* pages = make_tabs("pg_service");
    add_page(pages, "tab_sens_stat_std:Sensor Status", standard_status(), false);
    add_page(pages, "tab_sens_stat_brontis:Sensor Status", brontis_status(), false);
    add_page(pages, "tab_sens_stat_speed:Ravlo Status", speed_status(), false);
    box->addWidget(pages);
    auto* host = new QWidget;
    make_grid(tools, host);
    box->addWidget(host);
    box->addStretch(1);
    add_page(editor, "tab_service:Service", content, true);
}

}  // namespace gnx::gui
