#include "form/designed_form.h"

#include "form/page_rows.h"
#include "model/device_image.h"
#include "model/selection_lists.h"

namespace gnx {
namespace {

namespace pr = page_rows;

class Seed {
public:
    explicit Seed(FormState& form) : form_(form) {}

    void rows(std::span<const FormRow> rows)
    {
        for (const FormRow& row : rows)
            for (std::string_view cell : row.cells)
                for (const CellName& c : cell_alternatives(cell)) control(c);
    }
    void rows(const Rows& r) { rows(r.rows()); }
    void container(std::string_view name_caption, ControlKind kind)
    {
        const CellName c = split_cell(name_caption);
        ControlState s;
        s.kind = kind;
        s.text = std::string(c.text);
        form_.add(std::string(c.name), std::move(s));
    }
    void page(std::string_view name_caption) { container(name_caption, ControlKind::page); }
    void group(std::string_view name_caption) { container(name_caption, ControlKind::group); }
    void tabs(std::string_view name) { container(name, ControlKind::tabs); }

private:
    void control(const CellName& c)
    {
        if (c.name.empty()) return;
        ControlState s;
        s.kind = kind_of_cell(c.name);
        switch (s.kind) {
        case ControlKind::box: {
            static const DeviceImage designed{};
            s.items = selection_items(c.name, designed, '.');
            s.index = s.items.empty() ? -1 : 0;
            if (s.index >= 0) s.text = s.items[0];
            break;
        }
        case ControlKind::bar: s.maximum = bar_maximum(c.name); break;
        case ControlKind::memo: break;
        default: s.text = std::string(c.text); break;
        }
        form_.add(std::string(c.name), std::move(s));
    }

    FormState& form_;
};

void seed_pages(Seed& s)
{
    s.tabs("pagecontrol1");
    s.page(pr::measuring_page);
    s.rows(pr::measuring);
    s.page(pr::alarm_page);
    s.rows(pr::alarm);
    s.page(pr::output_page);
    s.rows(pr::output);
    for (int g = 1; g <= pr::output_groups; ++g) {
        s.group(pr::output_group(g));
        s.rows(pr::output_group_rows(g));
    }
    s.page(pr::calibration_page);
    s.rows(pr::calibration_settings);
    s.tabs(pr::calibration_points_tabs);
    s.page(pr::calibration_common_page);
    s.rows(pr::calibration_common_points());
    for (int k = 1; k <= 3; ++k) {
        s.page(pr::calibration_sensor_pages[k - 1]);
        s.rows(pr::calibration_sensor_points(k));
    }
    s.group(pr::roping_group);
    s.rows(pr::roping);
    s.page(pr::brontis_page);
    s.rows(pr::brontis_settings);
    s.rows(pr::brontis_commands);
    s.tabs(pr::brontis_methods_tabs);
    s.page(pr::lumio_page);
    s.rows(pr::lumio_points());
    s.page(pr::tessel_page);
    s.rows(pr::tessel_rows());
    s.page(pr::expert_page);
    s.tabs(pr::expert_kinds_tabs);
    s.page(pr::expert_density_page);
    s.rows(pr::expert_points("d", "[%]"));
    s.page(pr::expert_speed_page);
    s.rows(pr::expert_points("v", "[m/s]"));
    s.page(pr::process_correction_page);
    s.rows(pr::process_correction_rows());
    s.page(pr::pulse_page);
    s.rows(pr::pulse);
    s.page(pr::inputs_page);
    for (int i = 1; i <= pr::input_groups; ++i) {
        s.group(pr::input_group(i));
        s.rows(pr::input_group_rows(i));
    }
    s.page(pr::correction_page);
    s.rows(pr::correction_calibration);
    s.group(pr::correction_table_group);
    s.rows(pr::correction_table_rows());
    s.rows(pr::correction_on_error);
    s.page(pr::system_page);
    s.rows(pr::system_language);
    s.group(pr::system_sensors_group);
    s.rows(pr::system_sensors);
    s.group(pr::system_display_group);
    s.rows(pr::system_display);
    s.rows(pr::system_communication);
    s.page(pr::autocal_page);
    s.rows(pr::autocal);
    s.page(pr::service_page);
    s.tabs(pr::service_status_tabs);
    s.page(pr::standard_status_page);
    for (int n = 1; n <= pr::sensor_status_groups; ++n) {
        s.group(pr::sensor_status_group(n));
        s.rows(pr::sensor_status_rows(n));
    }
    s.rows(pr::standard_status_buttons());
    s.page(pr::brontis_status_page);
    s.group(pr::brontis_status_group);
    s.rows(pr::brontis_status);
    s.group(pr::e2c_status_group);
    s.rows(pr::e2c_status);
    s.group(pr::e3c_status_group);
    s.rows(pr::e3c_status);
    s.rows(pr::brontis_status_buttons());
    s.page(pr::speed_status_page);
    s.group(pr::speed_status_group);
    s.rows(pr::speed_status_rows());
    s.rows(pr::speed_status_buttons());
    s.rows(pr::service_tools);
    s.page(pr::technical_page);
    s.rows(pr::technical_buttons);
    s.rows(pr::technical_memo);
}

}  // namespace

FormState designed_form()
{
    FormState form;
    Seed s(form);
    seed_pages(s);
    s.container("Panel1", ControlKind::frame);
    s.rows(pr::left_connection);
    s.rows(pr::left_transfer);
    s.group(pr::logger_group);
    s.rows(pr::left_logger);
    return form;
}

}  // namespace gnx
