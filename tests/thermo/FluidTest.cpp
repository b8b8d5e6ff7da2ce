/*
 * Tests the base fluid through PlainFluid, a subclass that only counts property updates. It covers
 * creation values, how SetT moves the temperatures, and the round trips through a binary stream
 * and XML. The update count shows which calls recompute properties: SetT asks once, while reading
 * a stream or loading XML never asks.
 */
#include "thermo/Fluid.h"

#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

/// A plain fluid whose properties are whatever was stored.
class PlainFluid : public TFluid {
public:
    std::string Name() const override { return "Plain"; }
    // The counter lets a test tell whether a base-class call asked for an update.
    void UpdateProperties() override { ++updates; }
    int updates = 0;
};

} // namespace

TEST(Fluid, CreationValues)
{
    PlainFluid f;
    EXPECT_EQ(f.P, 0);
    EXPECT_EQ(f.t, 0);
    EXPECT_FALSE(f.UserProps);
    EXPECT_DOUBLE_EQ(f.UserRo, 983.3);
    EXPECT_DOUBLE_EQ(f.UserCp, 4.185);
    EXPECT_DOUBLE_EQ(f.UserMu, 0.000463);
    EXPECT_DOUBLE_EQ(f.UserKo, 0.000653);
    EXPECT_EQ(f.TempClamped, 0);
    EXPECT_EQ(f.Description(), "Plain");
    EXPECT_EQ(f.Notes(), "");
}

TEST(Fluid, SetTKeepsTheInletAndMovesTheOutlet)
{
    PlainFluid f;
    f.tfi = 20;
    // With tfi 20, SetT(30) gives tfo 40, so t is the mean of inlet and outlet: 2 × 30 - 20.
    f.SetT(30);
    EXPECT_EQ(f.t, 30);
    EXPECT_EQ(f.tfi, 20);
    EXPECT_EQ(f.tfo, 40);
    EXPECT_EQ(f.updates, 1);
    f.SetP(101325);
    EXPECT_EQ(f.GetP(), 101325);
}

TEST(Fluid, StreamRoundTripAndTruncation)
{
    PlainFluid a;
    a.t = 12.25;
    a.tfi = 10;
    a.tfo = 14.5;
    a.Caption = "Water °C";
    a.m = 0.123456789;
    a.Cp = 4.18;
    a.ro = 998.2;
    a.Ko = 0.0006;
    a.mu = 0.001;
    a.Pr = 7.0;
    a.UserCp = 1;
    a.UserRo = 2;
    a.UserKo = 3;
    a.UserMu = 4;
    TStreamWriter w;
    a.WriteStream(w);

    PlainFluid b;
    TStreamReader r(w.Data());
    b.ReadStream(r);
    EXPECT_TRUE(r.AtEnd());
    // Pointers to members let one loop compare all thirteen numeric fields.
    for (auto field : {&TFluid::t, &TFluid::tfi, &TFluid::tfo, &TFluid::m, &TFluid::Cp, &TFluid::ro, &TFluid::Ko,
                       &TFluid::mu, &TFluid::Pr, &TFluid::UserCp, &TFluid::UserRo, &TFluid::UserKo, &TFluid::UserMu})
        EXPECT_EQ(b.*field, a.*field);
    EXPECT_EQ(b.Caption, a.Caption);
    EXPECT_EQ(b.updates, 0); // reading does not update the properties

    // Every cut of the stream is an error that leaves the fluid as it was.
    const std::string& bytes = w.Data();
    // Every prefix from empty to one byte short must throw EStreamError and leave Caption and t as
    // they were, so nothing is assigned from a partial read.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        PlainFluid c;
        c.Caption = "kept";
        TStreamReader shortReader(std::string_view(bytes).substr(0, cut));
        EXPECT_THROW(c.ReadStream(shortReader), EStreamError) << cut;
        EXPECT_EQ(c.Caption, "kept");
        EXPECT_EQ(c.t, 0);
    }
}

TEST(Fluid, XmlRoundTripUsesTheValueFormats)
{
    PlainFluid a;
    a.Caption = "Brine";
    a.t = 1.23456;
    a.m = 0.0494;
    a.ro = 1100.123456;
    a.mu = 0.00123456789;
    a.Pr = 12.3456789;
    a.UserProps = true;
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "pelkaron", "1.0.0.0");
    a.SaveToXML(xml, root);
    a.SaveToXML(xml, root); // saving again replaces, never duplicates
    EXPECT_EQ(xml.CollectChildren(root, "t").size(), 1u);
    // Each field has its own format: t and m are rounded to three decimals (1.23456 gives 1.235),
    // ro to four, and mu and Pr to the lengths shown.
    EXPECT_STREQ(root.child("t").text().get(), "1.235");
    EXPECT_STREQ(root.child("m").text().get(), "0.049");
    EXPECT_STREQ(root.child("ro").text().get(), "1100.1235");
    EXPECT_STREQ(root.child("mu").text().get(), "0.00123457");
    EXPECT_STREQ(root.child("Pr").text().get(), "12.34568");
    EXPECT_STREQ(root.child("UserProps").text().get(), "true");

    PlainFluid b;
    b.UserProps = true;
    b.LoadFromXML(xml, root);
    EXPECT_EQ(b.Caption, "Brine");
    // Loaded values are the rounded texts, so t comes back as 1.235, not 1.23456.
    EXPECT_DOUBLE_EQ(b.t, 1.235);
    EXPECT_DOUBLE_EQ(b.ro, 1100.1235);
    EXPECT_TRUE(b.UserProps);
    EXPECT_EQ(b.updates, 0);

    // A node without values keeps everything but UserProps, which reads false.
    pugi::xml_node empty = root.append_child("empty");
    // An element with no child values: only UserProps changes.
    b.LoadFromXML(xml, empty);
    EXPECT_EQ(b.Caption, "Brine");
    EXPECT_FALSE(b.UserProps);
    // No node: nothing happens.
    b.UserProps = true;
    // A null pugi node makes loading do nothing at all, so the true set just above survives.
    b.LoadFromXML(xml, pugi::xml_node());
    EXPECT_TRUE(b.UserProps);
}
