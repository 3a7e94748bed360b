#pragma once
// One builder per editor tab. Each adds its page (with its sub-pages) to the
// editor's tab widget; a page holds controls only, no logic.
class QTabWidget;
class QWidget;

namespace gnx::gui {

void build_measuring_page(QTabWidget* editor);     // TabSheet1
void build_alarm_page(QTabWidget* editor);         // TabSheet2
void build_output_page(QTabWidget* editor);        // TabSheet3
void build_calibration_page(QTabWidget* editor);   // tab_calib_sep with PageControl2
void build_brontis_page(QTabWidget* editor);       // tab_calib_Brontis with pgctrl_expert
void build_pulse_page(QTabWidget* editor);         // tab_imp_out
void build_inputs_page(QTabWidget* editor);        // tab_din
void build_correction_page(QTabWidget* editor);    // tab_current_in
void build_system_page(QTabWidget* editor);        // TabSheet12
void build_autocal_page(QTabWidget* editor);       // tab_autocalib
void build_service_page(QTabWidget* editor);       // tab_service with pg_service
void build_technical_page(QTabWidget* editor);     // TabSheet4 (hidden)

// The left panel Panel1: connection settings, Read and Write with the
// overwrite options, Online, Save, Load, Print, the data-logger group.
QWidget* build_left_panel();

}  // namespace gnx::gui
