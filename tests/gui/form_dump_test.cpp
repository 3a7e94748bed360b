// The form description that support and tests read.
#include <gtest/gtest.h>

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "common/form_dump.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

QJsonObject control(const QJsonDocument& doc, const QString& name)
{
    for (const QJsonValue& v : doc.object()["controls"].toArray())
        if (v.toObject()["name"] == name) return v.toObject();
    return {};
}

TEST(FormDump, DescribesEveryNamedControlWithItsPageAndState)
{
    EditorFixture f;
    f.window().show();
    const QJsonDocument doc = QJsonDocument::fromJson(gui::form_description(&f.window()));
    EXPECT_EQ(doc.object()["window"], "TMain_Form");
    const QJsonObject read = control(doc, "cmd_read");
    EXPECT_EQ(read["page"], "Panel1");
    EXPECT_EQ(read["enabled"], false);
    EXPECT_EQ(read["text"], "Gerät lesen");
    const QJsonObject point = control(doc, "txt_cal_2_3");
    EXPECT_EQ(point["page"], "tab_calib_sep");
    EXPECT_EQ(point["subpage"], "TabSheet9");
    const QJsonObject units = control(doc, "cmb_imp_p");
    EXPECT_EQ(units["index"], 0);
    EXPECT_EQ(units["items"].toArray().size(), 3);
    const QJsonObject hidden = control(doc, "TabSheet4");
    EXPECT_EQ(hidden["visible"], false);
    EXPECT_EQ(control(doc, "txt_unit_l")["visible"], false);
    EXPECT_EQ(control(doc, "txt_unit_p")["visible"], true);
    EXPECT_EQ(control(doc, "stb_stat_2")["page"], "stb_stat");
    EXPECT_EQ(control(doc, "txt_tag")["geometry"].toArray().size(), 4);
}

TEST(FormDump, DialogsOwnedByTheWindowAreNotPartOfIt)
{
    EditorFixture f;
    QDialog dialog(&f.window());
    auto* inner = new QLabel("x", &dialog);
    inner->setObjectName("pnl_main");
    const QJsonDocument doc = QJsonDocument::fromJson(gui::form_description(&f.window()));
    EXPECT_TRUE(control(doc, "pnl_main").isEmpty());
    EXPECT_FALSE(control(doc, "cmd_read").isEmpty());
}

}  // namespace
}  // namespace gnx::test
