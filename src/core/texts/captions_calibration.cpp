// Calibration pages (menu 2): the flow sensors' tables numbered from
// SensorCalibNo, and the density/velocity sensor's page numbered by its
// calibration method (register 3193).
#include "texts/captions_words.h"

namespace gnx::captions_detail {
namespace {

constexpr FixedCaption flow_rows[] = {
    {"m3_lbl_4_1", {"2.1 Calibration factor", "2.1 Kalibrierungsfaktor", "2.1 Facteur de calibration"}},
    {"m3_lbl_4_2", {"2.2 Calibration filter [s]", "2.2 Kalibrierungsfilter [s]", "2.2 Filtre [s]"}},
    {"m3_lbl_4_3", {"2.3 Calibration points", "2.3 Anzahl der Kalibrierungspunkte", "2.3 Nombre de points"}},
    {"lbl_cal_unit", {"2.4 Calibration unit", "2.4 Kalibrierungseinheit", "2.4 Unité"}},
    {"lbl_gauge", {"2.5 Cross sectional area", "2.5 Querschnittsfläche", "2.5 Surface"}},
};

// Begins with a blank where sensor_table begins with a dot, so with number 4 the common tab reads
// "2.4 Calibration" and the first sensor's tab "2.4. Calibration - sensor 1".
constexpr Words single_table{" Calibration", " Kalibrierung", " Calibration"};
constexpr Words sensor_table{". Calibration - sensor ", ". Kalibrierung - Sensor ", ". Calibration - capteur "};
// Takes item .1 of each sensor's table, which is why the calibration points of those tables start
// at .2.
constexpr Words sensor_factor{".1 Calibration factor", ".1 Kalibrierungsfaktor", ".1 Facteur de calibration"};
constexpr Words calibration_point{"Calibration point", "Kalibrierpunkt", "Point de calibration"};
constexpr Words raw_value{"Raw value", "Rohwert", "Valeur brute"};
// Here the number in front is the point's own, not a menu number: "3" gives "3. Calibration
// point".
constexpr Words expert_point{". Calibration point", ". Kalibrierpunkt", ". Point de calibration"};
constexpr Words correction_point{". Correction point", ". Korrekturpunkt", ". Correction point"};
constexpr Words density_offset{"Density-offset", "Dichte-Offset", "Density-offset"};
constexpr Words correction_count{"Number of correction points", "Anzahl der Korrekturpunkte",
                                 "Number of correction points"};

constexpr int sensors = 3;
constexpr int points = 5;

// Tail of calibration point k after the table's number: the point's item
// number, then blanks up to a common column (four after one digit, three
// after two), then "k. " and the word.
std::string point_tail(int item, int k, std::string_view word)
{
    // Digits and blanks together fill five places: item 9 with k = 5 gives ".9    5. " and item 10
    // gives ".10   5. ". An item number of three digits would break the column.
    std::string tail = "." + num(item) + (item < 10 ? "    " : "   ") + num(k) + ". ";
    tail += word;
    return tail;
}

constexpr FixedCaption brontis_rows[] = {
    {"lbl_brontis_conv", {"2.1 Conveyor type", "2.1 Förderart", "2.1 Type de transport"}},
    {"lbl_brontis_pts", {"2.2. Calibration points", "2.2. Anzahl der Kalibrierungspunkte", "2.2. Nombre de point"}},
};

// Item numbers by calibration method: value 1, value 0, any other value; an
// empty number leaves the caption as it is.
struct MethodRow {
    std::string_view control;
    // The numbers include their closing dot; the blank before the words is added where the row is
    // applied.
    std::string_view when_1, when_0, otherwise;
    Words words;
};
// The columns are independent, not one sequence with gaps closed: the Ref. Sensor item is 2.9. for
// method 0 but 2.11. for method 1 and for any other value. Adding or moving an item means checking
// all three columns.
constexpr MethodRow method_rows[] = {
    {"lbl_brontis_lumio_cal_fact", "2.2.", "2.3.", "2.3.",
     {"Calibration factor Kk (Ke, Kd)", "Kalibrierfaktor Kk (Ke, Kd)", "Facteur de calibration Kk (Ke, Kd)"}},
    {"lbl_exp_d100", "2.5.", "", "2.6.", {"Bulk density", "Schüttdichte", "Densité en vrac"}},
    {"lbl_unit_factor", "2.6.", "", "2.7.", {"Unit factor", "Einheitsfaktor", "Unit factor"}},
    {"lbl_brontis_fall", "2.7.", "", "", {"Fall height", "Fallhöhe", "Fall height"}},
    {"lbl_q_limit", "2.8.", "2.6.", "", {"Q-Limit", "Q-Schwelle", "Seuil"}},
    {"lbl_d100_raw", "2.9.", "", "", {"Bulk density (raw)", "Schüttdichte (Rohwert)", "Densité en vrac (brute)"}},
    {"chk_ref_sens", "2.11.", "2.9.", "2.11.", {"Ref. Sensor", "Ref. Sensor", "Ref. Sensor"}},
};

// These captions have no menu number and do not depend on the calibration method, so they are
// listed for every unit.
constexpr FixedCaption brontis_value_rows[] = {
    {"lbl_lumio_messw", {"Flow value", "Messwert", "Valeur moyenne"}},
    {"lbl_lumio_raw_d", {"Raw value D", "Rohwert D", "Valeur brute D"}},
    {"lbl_lumio_raw_q", {"Raw value Q", "Rohwert Q", "Valeur brute Q"}},
    {"txt_dens_conv", {"Pneumatic", "Pneumatisch", "pneumatique"}},
};

}  // namespace

// Lists the common table and the three sensor tables together, whichever is visible. The common
// table and sensor 1 share the number SensorCalibNo; sensors 2 and 3 take the next two. With 4
// that makes 2.4 for the common table and 2.4 to 2.6 for the sensors.
void add_flow_calibration_captions(CaptionList& out, const MenuNumbers& numbers)
{
    const int c = numbers.SensorCalibNo;
    out.add(flow_rows);
    out.add("TabSheet6", "2." + num(c), single_table);
    for (int s = 1; s <= sensors; ++s) {
        const std::string d = "2." + num(c + s - 1);
        // Sensors 1 to 3 sit on TabSheet8 to TabSheet10, and their factor labels are lbl_4_4_2 to
        // lbl_4_6_2, hence the offsets 7 and 3.
        out.add("TabSheet" + num(7 + s), d, sensor_table, num(s));
        out.add("lbl_4_" + num(3 + s) + "_2", d, sensor_factor);
    }
    for (int k = 1; k <= points; ++k) {
        // Points take every second item number: 1, 3, 5, 7, 9 in the common table. With c = 4 and
        // k = 2 the text is "2.4.3    2. Calibration point".
        out.add("lbl_cal_" + num(k), "2." + num(c) + point_tail(2 * k - 1, k, out.pick(calibration_point)));
        // In the sensor tables the points take the even items 2 to 10, after the factor at .1.
        // Sensor 2, point 5 with c = 4 gives "2.5.10   5. Calibration point", the one case that
        // needs the shorter run of blanks.
        for (int s = 1; s <= sensors; ++s)
            out.add("lbl_cal_" + num(s) + "_" + num(k),
                    "2." + num(c + s - 1) + point_tail(2 * k, k, out.pick(calibration_point)));
    }
    // The raw value labels get no number, although the point numbering above leaves every second
    // item free.
    for (int k = 1; k <= points; ++k) {
        out.add("lbl_roh_" + num(k), {}, raw_value);
        for (int s = 1; s <= sensors; ++s) out.add("lbl_roh_" + num(s) + "_" + num(k), {}, raw_value);
        out.add("lbl_raw_exp_d_" + num(k), {}, raw_value);
        out.add("lbl_raw_exp_v_" + num(k), {}, raw_value);
        out.add("lbl_cal_exp_d_" + num(k), num(k), expert_point);
        out.add("lbl_cal_exp_v_" + num(k), num(k), expert_point);
    }
    out.add("lbl_corr_pts", {}, correction_count);
    for (int k = 1; k <= points; ++k) {
        out.add("lbl_cal_exp_t_" + num(k), num(k), correction_point);
        out.add("lbl_raw_exp_t_" + num(k), {}, density_offset);
    }
}

void add_brontis_calibration_captions(CaptionList& out, const DeviceImage& image)
{
    out.add(brontis_rows);
    // Read from the image at each call, so the captions have to be computed again after the method
    // changes, or the numbers stay those of the former method.
    const int method = image.CalibBlock[calib::brontis_calib_method];
    for (const MethodRow& row : method_rows) {
        const std::string_view number = method == 1 ? row.when_1 : method == 0 ? row.when_0 : row.otherwise;
        // An empty number drops the caption from the list rather than listing an empty text, so
        // the control keeps what it shows. For method 0 this concerns bulk density, unit factor,
        // fall height and raw bulk density.
        if (number.empty()) continue;
        out.add(std::string(row.control), std::string(number) + " ", row.words);
    }
    out.add(brontis_value_rows);
}

}  // namespace gnx::captions_detail
