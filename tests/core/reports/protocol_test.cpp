// The protocol's selection rules and the printout's column rules, on form
// facts in which every control's text is its own name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "reports/printout_text.h"
#include "reports/protocol.h"

namespace gnx {
namespace {

// Every control asked for is shown and reads as its name, unless hidden.
class NamedFacts : public FormFacts {
public:
    // Names listed here count as hidden. The list starts empty, so a plain object stands for a
    // form with everything on view.
    std::vector<std::string> hidden;
    bool shown(std::string_view c) const override { return std::find(hidden.begin(), hidden.end(), c) == hidden.end(); }
    // A hidden control still answers with its name, so a rule that reads a field without first
    // asking whether it is shown puts that name into a line, where a comparison can catch it.
    std::string text(std::string_view c) const override { return std::string(c); }
};

// Cuts at each CR LF and leaves the pair out of the lines. The text has to end with CR LF: after
// the last pair the position must equal the size, and anything behind it is reported as a failure
// and not returned. An empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "text after the last CR LF";
    return lines;
}

// Compares whole lines, so trailing semicolons and blanks count.
bool has_line(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Lines starting with the prefix and no letter after it ("lbl_cal_" counts
// "lbl_cal_1_2", not "lbl_cal_exp_d_2").
std::size_t count_starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    // Searching backwards from position 0 can match only at the start of the line. The size check
    // keeps the index within the line when it equals the prefix, and the cast is needed because
    // isalpha is undefined for negative char values, which bytes beyond ASCII may have.
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(prefix, 0) == 0 && (l.size() == prefix.size() || !std::isalpha(static_cast<unsigned char>(l[prefix.size()])));
    }));
}

TEST(Protocol, HeaderAndLineShapes)
{
    NamedFacts f;
    // The title's trailing blanks are kept and the date follows directly, so the spacing between
    // them is the caller's to supply.
    const std::string text = build_protocol(f, "Title - Sensor   ", "01.02.25");
    // The first line feed has to belong to the first CR LF, and the next check wants as many line
    // feeds as carriage returns; together with the split below this rules out a stray line end.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    const auto lines = lines_of(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Title - Sensor   01.02.25;;");
    EXPECT_EQ(lines[1], "TabSheet1;;");
    // A line is label, value and unit. The separator after the value stays when there is no unit,
    // which gives the closing semicolon here, and a heading has two empty fields behind it.
    EXPECT_EQ(lines[2], "lbl_1_1;txt_tag;");
    EXPECT_TRUE(has_line(lines, "lbl_1_7;txt_filter;[s]"));
    EXPECT_TRUE(has_line(lines, "lbl_quenta_buf;txt_quenta_buff;[Samples]"));
    EXPECT_TRUE(has_line(lines, "lbl_brontis_lumio_cal_fact;txt_lumio_factor;txt_brontis_kc;txt_brontis_kd;"));
    // The multi-point table's titles stand above their columns: the first field is empty.
    EXPECT_TRUE(has_line(lines, ";lbl_lumio_messw;lbl_lumio_qd;lbl_lumio_qq;lbl_lumio_qv;lbl_lumio_nd;lbl_lumio_nq;"
                                "lbl_lumio_nv;lbl_lumio_ntot;lbl_lumio_vel;lbl_lumio_raw_d;lbl_lumio_raw_q"));
    EXPECT_TRUE(has_line(lines, "lbl_cal_exp_v_5;txt_cal_exp_v_5;lbl_unit_exp_v_5;lbl_raw_exp_v_5;txt_raw_exp_v_5"));
    EXPECT_EQ(lines.back(), "lbl_7_5;cmb_baudrate;");
}

TEST(Protocol, HiddenControlsLeaveOutTheirLines)
{
    struct Case {
        const char* what;
        std::vector<std::string> hidden;
        std::string line_prefix;  // lines starting so
        std::size_t count;
    };
    // The counts are sums of the common tab and the three sensor blocks: with nothing hidden 5
    // captions plus 3 times 5 points, with points 4 and 5 hidden 3 plus 3 times 3. Points 1 and 2
    // do not depend on their captions, so hiding all five common captions still leaves 2 plus 15.
    // Hiding the first single sensor tab drops all three blocks and leaves 5.
    const Case cases[] = {
        {"flow calibration tab hidden: none of its lines", {"tab_calib_sep"}, "lbl_cal_", 0},
        {"flow calibration tab hidden: no factors", {"tab_calib_sep"}, "lbl_4_", 0},
        {"flow calibration tab hidden: no roping group", {"tab_calib_sep"}, "grp_rop_comp", 0},
        {"three sensor blocks: heading, factor and five points each", {}, "lbl_cal_", 5 + 15},
        {"third point shown, fourth and fifth hidden: omitted, not empty",
         {"lbl_cal_4", "lbl_cal_5", "lbl_cal_1_4", "lbl_cal_1_5", "lbl_cal_2_4", "lbl_cal_2_5", "lbl_cal_3_4", "lbl_cal_3_5"},
         "lbl_cal_", 3 + 9},
        {"points 1 and 2 whatever their captions' state",
         {"lbl_cal_1", "lbl_cal_2", "lbl_cal_3", "lbl_cal_4", "lbl_cal_5"}, "lbl_cal_", 2 + 15},
        {"common tab hidden", {"TabSheet6"}, "lbl_cal_", 15},
        {"single sensor tabs hidden", {"TabSheet8"}, "lbl_cal_", 5},
        {"density/velocity tab hidden", {"tab_calib_Brontis"}, "lbl_brontis", 0},
        {"multi-point table: point 1 always", {"lbl_lumio_pt_1", "lbl_lumio_pt_2", "lbl_lumio_pt_3", "lbl_lumio_pt_4", "lbl_lumio_pt_5"}, "lbl_lumio_pt_", 1},
        {"digital inputs hidden", {"tab_din"}, "lbl_6_", 0},
        {"output functions hidden", {"lbl_aout_fun_2"}, "lbl_aout_fun_", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamedFacts f;
        f.hidden = c.hidden;
        EXPECT_EQ(count_starting(lines_of(build_protocol(f, "", "")), c.line_prefix), c.count);
    }
    // The other side of the table: with nothing hidden, the headings of the three blocks and a
    // factor line have to be there. The counts above cannot see them, as these lines do not start
    // with the prefix "lbl_cal_".
    NamedFacts f;
    const auto lines = lines_of(build_protocol(f, "", ""));
    for (const char* heading : {"TabSheet8;;", "TabSheet9;;", "TabSheet10;;"}) EXPECT_TRUE(has_line(lines, heading));
    EXPECT_TRUE(has_line(lines, "lbl_4_5_2;txt_Faktor_s2n;"));
}

// Several controls can lie on one spot, and the first one shown in a fixed order supplies the
// value. For the alarm that order is txt_al1val, txt_alflow_val, txt_altemp_val, so each row hides
// the ones that come before the wanted field. The unit belongs to the chosen field: the first
// brings lbl_unit_al1, the other two leave it empty.
TEST(Protocol, AlternativesTakeTheFieldTheLayoutShows)
{
    struct Case {
        std::vector<std::string> hidden;
        std::string line;
    };
    const Case cases[] = {
        {{}, "lbl_2_1_2;txt_al1val;lbl_unit_al1"},
        {{"txt_al1val"}, "lbl_2_1_2;txt_alflow_val;"},
        {{"txt_al1val", "txt_alflow_val"}, "lbl_2_1_2;txt_altemp_val;"},
        {{}, "lbl_5_1;cmb_imp_fun_1;"},
        {{"cmb_imp_fun_1"}, "lbl_5_1;cmb_imp_fun_2;"},
        // The density/velocity sensor's conveying type: the box (type 5) or the fixed text (type 6).
        {{"txt_dens_conv"}, "lbl_brontis_conv;cmb_brontis_conv;"},
        {{"cmb_brontis_conv"}, "lbl_brontis_conv;txt_dens_conv;"},
        // The output ranges: velocity, or temperature of the Quenta types.
        {{"txt_temp_r0"}, "lbl_3_4;txt_vel_r0;Label4"},
        {{"txt_vel_r0"}, "lbl_3_4;txt_temp_r0;Label4"},
        {{"txt_temp_r100"}, "lbl_3_5;txt_vel_r100;Label6"},
        {{"txt_vel_r100"}, "lbl_3_5;txt_temp_r100;Label6"},
        // The volume unit box and the display factor, each on a spot of its own kind.
        {{"txt_unit_l", "cmb_unit_sp", "txt_unit_p"}, "lbl_1_2;cmb_unit_aflow;"},
        {{"lbl_1_8", "lbl_quenta_buf"}, "lbl_dsp_mult;cmb_dsp_mult;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NamedFacts f;
        f.hidden = c.hidden;
        const auto lines = lines_of(build_protocol(f, "", ""));
        EXPECT_TRUE(has_line(lines, c.line));
        // The label keeps its semicolon so that it cannot match a longer name. Exactly one line
        // may carry it, which fails if two alternatives are both written out.
        const std::string label = c.line.substr(0, c.line.find(';') + 1);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; }), 1);
        // The printout prints the same control.
        const std::string value = c.line.substr(label.size(), c.line.find(';', label.size()) - label.size());
        // The value names in the table have ten characters or more and so fill a ten-character
        // column; a shorter one would get blanks in front, and the comparison of label plus value
        // would not match.
        const PrintoutText page = printout_text(protocol_lines(f, "", ""));
        EXPECT_TRUE(std::any_of(page.body.begin(), page.body.end(), [&](const PrintLine& l) {
            return l.text.rfind(dotted_label(label.substr(0, label.size() - 1)) + value, 0) == 0;
        }));
    }
}

// The width covers the text alone and one blank follows it, so "12,5" in width 10 gives 11
// characters and an empty text in width 4 gives 5 blanks. A text that reaches the width gets
// neither padding nor blank, and a longer one is not cut. Labels behave differently: they are
// filled with dots to 42 characters plus a blank, and a longer label is cut at 42.
TEST(Printout, PaddingAndLeaders)
{
    EXPECT_EQ(pad_left("12,5", 10), "      12,5 ");
    EXPECT_EQ(pad_left("1234567890", 10), "1234567890");  // no blank: the unit touches it
    EXPECT_EQ(pad_left("12345678901", 10), "12345678901");
    EXPECT_EQ(pad_left("", 4), "     ");
    EXPECT_EQ(pad_left("ä", 4), "   ä ");  // characters, not bytes
    EXPECT_EQ(dotted_label("1.1 Name"), "1.1 Name ................................. ");
    EXPECT_EQ(dotted_label("1.1 Name").size(), 43u);
    const std::string long_label(50, 'x');
    EXPECT_EQ(dotted_label(long_label), std::string(42, 'x') + " ");
    // The umlaut takes two bytes but one place; counting bytes would leave the line one dot short
    // and shift its value.
    EXPECT_EQ(dotted_label("2.7. Strähnenkompensation"), "2.7. Strähnenkompensation ................ ");
}

TEST(Printout, LinesFollowTheProtocolWithTheirColumnRules)
{
    NamedFacts f;
    // Hiding the first two alarm fields makes the temperature field the one that is printed.
    f.hidden = {"txt_al1val", "txt_alflow_val"};
    const auto lines = protocol_lines(f, "Header ", "01.02.25");
    const PrintoutText page = printout_text(lines);
    EXPECT_EQ(page.title, "Header 01.02.25");
    // Returns the first body line with the given start, or a placeholder that matches none of the
    // expectations, so a missing line shows up as a failed comparison instead of reading past the
    // end.
    auto find = [&](const std::string& start) {
        const auto it = std::find_if(page.body.begin(), page.body.end(), [&](const PrintLine& l) { return l.text.rfind(start, 0) == 0; });
        return it == page.body.end() ? PrintLine{"(none)", false} : *it;
    };
    EXPECT_TRUE(find("TabSheet1").bold);
    EXPECT_EQ(find("lbl_1_1 ").text, dotted_label("lbl_1_1") + "txt_tag");
    EXPECT_EQ(find("lbl_1_5 ").text, dotted_label("lbl_1_5") + "txt_mes_anf" + "lbl_unit_ma");
    EXPECT_EQ(find("lbl_1_7 ").text, dotted_label("lbl_1_7") + "txt_filter" + "[s]");
    EXPECT_EQ(find("lbl_2_1_3 ").text, dotted_label("lbl_2_1_3") + "txt_al1del" + " Label15");
    // The temperature alarm's unit is printed, though the protocol has none.
    EXPECT_EQ(find("lbl_2_1_2 ").text, dotted_label("lbl_2_1_2") + "txt_altemp_val" + " lbl_unit_altemp");
    // Calibration points have fixed columns instead of a dotted label, as caption, value, unit,
    // raw caption and raw value share one line.
    EXPECT_EQ(find("lbl_cal_1_3").text, "lbl_cal_1_3  txt_cal_1_3lbl_calun_1_3     lbl_roh_1_3  txt_raw_1_3");
    EXPECT_EQ(find("    tab_exp_dens").bold, true);
    EXPECT_EQ(find("lbl_cal_exp_d_2").text, "lbl_cal_exp_d_2txt_cal_exp_d_2lbl_unit_exp_d_2        lbl_raw_exp_d_2txt_raw_exp_d_2");
    // The multi-point table: two bold title lines, the second with the unit row.
    const auto titles = std::find_if(page.body.begin(), page.body.end(), [](const PrintLine& l) { return l.text.find("lbl_lumio_messw") != std::string::npos; });
    // Both title lines must exist before they are read. The first holds four captions, where the
    // protocol puts eleven into one line, and the second begins with the unit row.
    ASSERT_NE(titles, page.body.end());
    ASSERT_NE(titles + 1, page.body.end());
    EXPECT_TRUE(titles->bold && (titles + 1)->bold);
    EXPECT_EQ(titles->text, "lbl_lumio_messwlbl_lumio_qdlbl_lumio_qqlbl_lumio_qv");
    EXPECT_EQ((titles + 1)->text.rfind("lbl_lumio_unitlbl_lumio_perc_1", 0), 0u);
    // Every protocol line but the header has its printed line (the table's titles two).
    EXPECT_EQ(page.body.size(), lines.size() - 1 + 1);
}

// Uses values shorter than their column, which the long control names cannot show. "0" gets nine
// blanks and "12500" five, so both end at the tenth place with the unit one blank further on. The
// line without a unit keeps the blank that the padding adds.
TEST(Printout, ShortValuesLineUpInTheirColumns)
{
    // Just the controls these few lines need are entered, each with its visibility and its text.
    FormFactTable f;
    for (const char* c : {"TabSheet1", "lbl_1_4", "lbl_1_5", "lbl_1_6"}) f.set(c, true, c);
    f.set("cmb_decp", true, "0,00");
    f.set("txt_mes_anf", true, "0");
    f.set("txt_mes_end", true, "12500");
    f.set("lbl_unit_ma", true, "[t/h]");
    const PrintoutText page = printout_text(protocol_lines(f, "", ""));
    std::vector<std::string> texts;
    for (const PrintLine& l : page.body) texts.push_back(l.text);
    EXPECT_TRUE(has_line(texts, dotted_label("lbl_1_5") + "         0 [t/h]"));
    EXPECT_TRUE(has_line(texts, dotted_label("lbl_1_6") + "     12500 [t/h]"));
    EXPECT_TRUE(has_line(texts, dotted_label("lbl_1_4") + "      0,00 "));
}

}  // namespace
}  // namespace gnx
