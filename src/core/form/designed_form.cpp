/*
 * Builds the editor's form by walking the page tables and adding a control for every named cell.
 * Seed does the adding, seed_pages gives the nesting of tabs, pages and groups, and designed_form
 * adds the left panel as a second top-level container. A control's parent is whatever container is
 * open at that moment, so the order of the open and close calls is the tree itself.
 */
#include "form/designed_form.h"

#include "form/page_rows.h"
#include "model/device_image.h"
#include "model/selection_lists.h"

namespace gnx {
namespace {

namespace pr = page_rows;

// Writes into a form it does not own, which must outlive it. open_ holds the names of the open
// containers, innermost last.
class Seed {
public:
    explicit Seed(FormState& form) : form_(form) {}

    // Rows and containers are added to the container last opened.
    void rows(std::span<const FormRow> rows)
    {
        for (const FormRow& row : rows)
            for (std::string_view cell : row.cells)
                for (const CellName& c : cell_alternatives(cell)) control(c);
    }
    void rows(const Rows& r) { rows(r.rows()); }
    // Opens a container inside the one open now; close() goes back.
    void open(std::string_view name_caption, ControlKind kind)
    {
        const CellName c = split_cell(name_caption);
        ControlState s;
        s.kind = kind;
        s.text = std::string(c.text);
        // The parent is read before the new name is pushed, or the container would become its own
        // parent. With nothing open the parent is empty, which marks a top-level control.
        s.parent = open_.empty() ? std::string() : open_.back();
        form_.add(std::string(c.name), std::move(s));
        open_.emplace_back(c.name);
    }
    // Needs a matching open(), as popping an empty stack is undefined.
    void close() { open_.pop_back(); }
    // A container holding rows only.
    template <class R>
    void rows_in(std::string_view name_caption, ControlKind kind, const R& r)
    {
        open(name_caption, kind);
        rows(r);
        close();
    }

private:
    void control(const CellName& c)
    {
        if (c.name.empty()) return;
        ControlState s;
        s.kind = kind_of_cell(c.name);
        switch (s.kind) {
        case ControlKind::box: {
            // One default image serves all boxes, so the lists are those of an unconfigured device
            // with a point as separator. start_editor_form later replaces the list of cmb_decp to
            // suit the system's separator.
            static const DeviceImage designed{};
            s.items = selection_items(c.name, designed, '.');
            // The first item is preselected; -1 stands for a box without items, whose text then
            // stays empty.
            s.index = s.items.empty() ? -1 : 0;
            if (s.index >= 0) s.text = s.items[0];
            break;
        }
        // Bars and memos drop the caption of their cell: a bar takes only its upper limit from it,
        // by name.
        case ControlKind::bar: s.maximum = bar_maximum(c.name); break;
        case ControlKind::memo: break;
        default: s.text = std::string(c.text); break;
        }
        s.parent = open_.empty() ? std::string() : open_.back();
        form_.add(std::string(c.name), std::move(s));
    }

    FormState& form_;
    std::vector<std::string> open_;
};

constexpr ControlKind page = ControlKind::page;
constexpr ControlKind group = ControlKind::group;
constexpr ControlKind tabs = ControlKind::tabs;

void seed_pages(Seed& s)
{
    s.open("pagecontrol1", tabs);
    s.rows_in(pr::measuring_page, page, pr::measuring);
    s.rows_in(pr::alarm_page, page, pr::alarm);
    s.open(pr::output_page, page);
    s.rows(pr::output);
    for (int g = 1; g <= pr::output_groups; ++g) s.rows_in(pr::output_group(g), group, pr::output_group_rows(g));
    s.close();
    s.open(pr::calibration_page, page);
    s.rows(pr::calibration_settings);
    s.open(pr::calibration_points_tabs, tabs);
    s.rows_in(pr::calibration_common_page, page, pr::calibration_common_points());
    // Sensors count from 1 and the page array from 0, so sensor 3 uses entry 2.
    for (int k = 1; k <= 3; ++k) s.rows_in(pr::calibration_sensor_pages[k - 1], page, pr::calibration_sensor_points(k));
    s.close();
    // The points tabs are closed by now, so this group lies on the calibration page beside them.
    s.rows_in(pr::roping_group, group, pr::roping);
    s.close();
    s.open(pr::brontis_page, page);
    s.rows(pr::brontis_settings);
    s.rows(pr::brontis_commands);
    s.open(pr::brontis_methods_tabs, tabs);
    s.rows_in(pr::lumio_page, page, pr::lumio_points());
    s.rows_in(pr::tessel_page, page, pr::tessel_rows());
    // Three levels open up here. The closes after the speed page end the kinds tabs and then the
    // expert page, which makes the process correction page a sister of the expert page; the next
    // two end the methods tabs and the brontis page.
    s.open(pr::expert_page, page);
    s.open(pr::expert_kinds_tabs, tabs);
    s.rows_in(pr::expert_density_page, page, pr::expert_points("d", "[%]"));
    s.rows_in(pr::expert_speed_page, page, pr::expert_points("v", "[m/s]"));
    s.close();
    s.close();
    s.rows_in(pr::process_correction_page, page, pr::process_correction_rows());
    s.close();
    s.close();
    s.rows_in(pr::pulse_page, page, pr::pulse);
    s.open(pr::inputs_page, page);
    for (int i = 1; i <= pr::input_groups; ++i) s.rows_in(pr::input_group(i), group, pr::input_group_rows(i));
    s.close();
    s.open(pr::correction_page, page);
    s.rows(pr::correction_calibration);
    s.rows_in(pr::correction_table_group, group, pr::correction_table_rows());
    s.rows(pr::correction_on_error);
    s.close();
    s.open(pr::system_page, page);
    s.rows(pr::system_language);
    s.rows_in(pr::system_sensors_group, group, pr::system_sensors);
    s.rows_in(pr::system_display_group, group, pr::system_display);
    s.rows(pr::system_communication);
    s.close();
    s.rows_in(pr::autocal_page, page, pr::autocal);
    s.open(pr::service_page, page);
    s.open(pr::service_status_tabs, tabs);
    s.open(pr::standard_status_page, page);
    for (int n = 1; n <= pr::sensor_status_groups; ++n)
        s.rows_in(pr::sensor_status_group(n), group, pr::sensor_status_rows(n));
    s.rows(pr::standard_status_buttons());
    s.close();
    s.open(pr::brontis_status_page, page);
    s.rows_in(pr::brontis_status_group, group, pr::brontis_status);
    s.rows_in(pr::e2c_status_group, group, pr::e2c_status);
    s.rows_in(pr::e3c_status_group, group, pr::e3c_status);
    s.rows(pr::brontis_status_buttons());
    s.close();
    s.open(pr::speed_status_page, page);
    s.rows_in(pr::speed_status_group, group, pr::speed_status_rows());
    s.rows(pr::speed_status_buttons());
    s.close();
    s.close();
    // The status tabs are closed, so the tools belong to the service page itself and not to one of
    // its tabs.
    s.rows(pr::service_tools);
    s.close();
    s.open(pr::technical_page, page);
    s.rows(pr::technical_buttons);
    s.rows(pr::technical_memo);
    s.close();
    // Closes pagecontrol1 and empties the stack, so that Panel1 gets no parent.
    s.close();
}

}  // namespace

FormState designed_form()
{
    FormState form;
    Seed s(form);
    seed_pages(s);
    s.open("Panel1", ControlKind::frame);
    s.rows(pr::left_connection);
    s.rows(pr::left_transfer);
    s.rows_in(pr::logger_group, group, pr::left_logger);
    s.close();
    return form;
}

}  // namespace gnx
