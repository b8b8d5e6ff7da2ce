/*
 * Exercises TFinAndTube through its setters, size-text parser, model assignment and maker
 * database, checking that derived areas, volumes, weights and report rows agree with formulas
 * built by hand. Each test builds its own coil, from the default record or from a temporary
 * CoilMakers.xml, then changes inputs and reads the results back. Refused input is checked two
 * ways: through the error code, which stays set until TakeError clears it, and through the record,
 * which must compare equal to a copy taken before the change.
 */
#include "equipment/FinAndTube.h"

#include "ModelRecPrint.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "equipment/CoilMaterials.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace pelkaron;
using pelkaron::test::WriteFileText;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(FinAndTubeTest, DefaultGeometry)
{
    const TFinAndTube g;
    EXPECT_EQ(g.TubesHigh(), 14);
    // 14 tubes high in each of 4 rows gives 56 tubes.
    EXPECT_EQ(g.TubeCount(), 56);
    EXPECT_EQ(g.Description(), "533 x 740  4r  10f  7c");
    EXPECT_DOUBLE_EQ(g.FaceArea(), 0.5334 * 0.74);
    // 0.0254 m per inch over 10 fins per inch gives a pitch of 0.00254 m.
    EXPECT_DOUBLE_EQ(g.FinPitch(), 0.00254);
    // Depth is rows times row pitch: 4 × 0.033 = 0.132 m, the 132.0 mm shown in the report.
    EXPECT_DOUBLE_EQ(g.Depth(), 4 * 0.033);
    // Dc is the OD widened by 0.0001524 m on each side.
    EXPECT_DOUBLE_EQ(g.Dc(), 0.013335 + 2 * 0.0001524);
    EXPECT_GT(g.SurfaceEfficiency(), 0.0);
    EXPECT_LT(g.SurfaceEfficiency(), 1.0);
    EXPECT_LT(g.FinEfficiency(), g.SurfaceEfficiency());
    EXPECT_EQ(g.ConnOpposite(), 0) << "8 tubes per circuit: connections at the same end";
    // 7 circuits over 14 tubes high: the serpentine "1/2".
    EXPECT_EQ(SerpentineLabel(g.Rec().Serp), "1/2");
    EXPECT_EQ(g.Rec().Mnf, "Default");
    EXPECT_EQ(g.Rec().Mf, kAluminium);
    EXPECT_EQ(g.Rec().Mc, kGalvanisedIron);
}

TEST(FinAndTubeTest, AreasAndVolumesAgreeWithTheDimensions)
{
    TFinAndTube g;
    // The ratios checked below come from the record, so they must hold for this 686 mm by 1400 mm,
    // 3-row, 8 fpi, 9-circuit coil as well as the default.
    g.SetSizeText("686 x 1400 3r 8f 9c");
    const TModelRec& r = g.Rec();
    // The bare-tube check below uses this length: π Dc per metre of tube, times the part of each
    // fin pitch (1 − tf/pitch) not covered by a fin.
    const double tubeLength = g.TubeCount() * r.fLength;
    // The outside area is the fins plus the tube left bare between them.
    EXPECT_NEAR(g.Ao() - g.FinArea(), kPi * g.Dc() * tubeLength * (1 - r.tf / g.FinPitch()), 1e-9);
    // Both faces of every fin: the plate less the collars, plus thin edges.
    const double plate = g.TubesHigh() * r.Sy * g.Depth() - g.TubeCount() * kPi * g.Dc() * g.Dc() / 4;
    // Dividing by two faces per fin leaves one face's plate area, and the 1% tolerance leaves room
    // for the thin fin edges.
    EXPECT_NEAR(g.FinArea() / (2 * g.FinCount()), plate, 0.01 * plate);
    // AreaRatio is Ao over Ai.
    EXPECT_NEAR(g.AreaRatio() * g.Ai(), g.Ao(), 1e-9 * g.Ao());
    // Hydraulic diameter follows the compact heat exchanger form 4·Amin·L/Ao, with L the coil
    // depth.
    EXPECT_NEAR(g.Dh(), 4 * g.FreeFlowArea() * g.Depth() / g.Ao(), 1e-12);
    // AreaPerRow is outside area per unit face area per row, so multiplying by face area and rows
    // gives Ao back.
    EXPECT_NEAR(g.AreaPerRow() * g.FaceArea() * r.Rows, g.Ao(), 1e-9 * g.Ao());
    // Inside: straight tubes plus one bend per tube.
    const double bend = std::hypot(r.Sx, r.Sy) * kPi / 2;
    EXPECT_NEAR(g.Ai(), kPi * r.ID * g.TubeCount() * (r.fLength + bend), 1e-9);
    // The volume counts each bend as a half circle of diameter Sy, not the diagonal used for Ai.
    EXPECT_NEAR(g.InternalVolume(), g.TubeFlowArea() * g.TubeCount() * (r.fLength + kPi * r.Sy / 2), 1e-12);
    EXPECT_GT(g.FreeFlowArea(), 0.0);
    EXPECT_LT(g.FreeFlowArea(), g.FaceArea());

    // The tube-side record works per circuit: flow area, inside area and length per circuit, times
    // Circ, give the coil totals.
    const TTubeSideGeometry t = g.TubeSideGeometry();
    EXPECT_DOUBLE_EQ(t.Wall, (r.OD - r.ID) / 2);
    EXPECT_DOUBLE_EQ(t.TotalFlowArea, t.FlowArea * r.Circ);
    EXPECT_NEAR(t.AiPerCircuit * r.Circ, g.Ai(), 1e-12);
    EXPECT_NEAR(t.CircuitLength * r.Circ, g.TubeCount() * (r.fLength + bend), 1e-9);
    // Each of the TubeCount − 1 bends counts as 40 inside diameters of straight tube, and the
    // total is shared among the circuits.
    EXPECT_NEAR(t.EqCircuitLength, (g.TubeCount() * r.fLength + 40 * (g.TubeCount() - 1) * r.ID) / r.Circ, 1e-12);
    EXPECT_DOUBLE_EQ(t.kTube, CoilMaterial(kCopper).Conductivity);

    const TAirSideGeometry a = g.AirSideGeometry();
    EXPECT_EQ(a.Rows, 3);
    // Fin spacing is the clear gap, the pitch less the fin thickness.
    EXPECT_DOUBLE_EQ(a.FinSpacing + a.tf, a.FinPitch);
    EXPECT_DOUBLE_EQ(a.Sigma, g.Sigma());
    EXPECT_DOUBLE_EQ(a.Dh, g.Dh());
    EXPECT_DOUBLE_EQ(a.kFin, CoilMaterial(kAluminium).Conductivity);
    EXPECT_DOUBLE_EQ(a.SurfaceEfficiency, g.SurfaceEfficiency());
}

TEST(FinAndTubeTest, DerivedValuesStayPositiveAndFiniteOverTheUsualRange)
{
    TFinAndTube g;
    // The loops cover 8 rows × 6 fin densities (6 to 16 fpi in steps of 2) × 5 face areas, 240
    // coils in all.
    for (int rows = 1; rows <= 8; ++rows) {
        for (double fpi = 6; fpi <= 16; fpi += 2) {
            for (double face : {0.2, 0.5, 1.0, 2.0, 4.0}) {
                // Length is 1.4 times height, so their product is the requested face; 2.0 m² gives
                // a height of √(2/1.4) ≈ 1.195 m and a length of ≈ 1.673 m.
                const double height = std::sqrt(face / 1.4);
                // One object is reused, so each coil starts from the previous coil's values and
                // only rows, fpi, height and length are changed.
                g.SetRows(rows);
                g.SetFpi(fpi);
                g.SetHeight(height);
                g.SetLength(face / height);
                SCOPED_TRACE(g.Description());
                // ASSERT ends the test at the first refused setter, so a rejected value never
                // reaches the checks.
                ASSERT_EQ(g.TakeError(), 0);
                for (double x : {g.FaceArea(), g.FinPitch(), g.FinCount(), g.Depth(), g.FinHeight(), g.FinArea(),
                                 g.Ao(), g.AreaPerRow(), g.Sigma(), g.FreeFlowArea(), g.Dh(), g.Ai(), g.AreaRatio(),
                                 g.InternalVolume(), g.FinParam(), g.Weight()}) {
                    EXPECT_TRUE(std::isfinite(x) && x > 0) << x;
                }
                EXPECT_LT(g.Sigma(), 1.0);
                EXPECT_LT(g.FinEfficiency(), 1.0);
                EXPECT_GT(g.SurfaceEfficiency(), g.FinEfficiency());
                EXPECT_LT(g.SurfaceEfficiency(), 1.0);
                // The 3% tolerance lets the face area differ a little from the requested one.
                EXPECT_NEAR(g.FaceArea(), face, 0.03 * face);
            }
        }
    }
}

TEST(FinAndTubeTest, WeightAddsUpItsParts)
{
    TFinAndTube g;
    const double w10 = g.Weight();
    g.SetFpi(12);
    const double w12 = g.Weight();
    // Two more fins per inch add only fin metal.
    const TModelRec& r = g.Rec();
    // Two more fins per inch over fLength/0.0254 inches of length.
    const double extraFins = r.fLength / 0.0254 * 2;
    // Each fin's metal is thickness × height × depth × 2700 kg/m³, times the 1.05 factor also
    // applied below.
    EXPECT_NEAR(w12 - w10, 1.05 * extraFins * r.tf * 2700 * r.fHeight * g.Depth(), 1e-9);
    // Copper fins weigh 8900/2700 times as much as aluminium ones.
    const double finsAl = 1.05 * g.FinCount() * r.tf * 2700 * r.fHeight * g.Depth();
    g.SetFinMaterial(kCopper);
    EXPECT_NEAR(g.Weight() - w12, finsAl * (8900.0 / 2700.0 - 1), 1e-9);
    // The default coil's weight must fall in this range.
    EXPECT_GT(w10, 10.0);
    EXPECT_LT(w10, 60.0);
}

TEST(FinAndTubeTest, SizeTextAppliesOnlyWhenAccepted)
{
    TFinAndTube g;
    // Parentheses around the circuit count are accepted and dropped, and Description rebuilds the
    // text with its own spacing.
    g.SetSizeText("544 x 720 4r 12f  (14c)");
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_DOUBLE_EQ(g.Rec().fHeight, 0.544);
    EXPECT_DOUBLE_EQ(g.Rec().fLength, 0.72);
    EXPECT_EQ(g.Rec().Rows, 4);
    EXPECT_DOUBLE_EQ(g.Rec().fpi, 12);
    EXPECT_DOUBLE_EQ(g.Rec().Circ, 14);
    EXPECT_EQ(g.Description(), "544 x 720  4r  12f  14c");

    const TModelRec before = g.Rec();
    // A size text with 25 rows is refused outright, not limited as SetRows limits, so neither the
    // record nor the description changes.
    g.SetSizeText("544 x 720 25r 12f 14c");
    EXPECT_EQ(g.Rec(), before);
    EXPECT_EQ(g.Description(), "544 x 720  4r  12f  14c");
    // Rows, fins and circuits are missing, so this text fails with code 1.
    g.SetSizeText("544 x 720");
    // The code is kept until it is taken, and the last failure wins.
    EXPECT_EQ(g.ErrorCode(), 1);
    EXPECT_EQ(g.TakeError(), 1);
    EXPECT_EQ(g.TakeError(), 0);
    g.SetSizeText("544 x 720 25r 12f 14c");
    // The same 25-row text gives code 7 once the earlier code has been taken.
    EXPECT_EQ(g.TakeError(), 7);
    EXPECT_EQ(g.Rec(), before);
}

TEST(FinAndTubeTest, CircuitsAndSerpentine)
{
    TFinAndTube g;
    // Circuits below 1 are raised to 1 and those above 1600 lowered to 1600, and Serp follows the
    // new circuit count.
    g.SetCircuits(0);
    EXPECT_DOUBLE_EQ(g.Rec().Circ, 1);
    EXPECT_EQ(g.Rec().Serp, 0) << "1 circuit over 14 tubes is below the first entry";
    g.SetCircuits(5000);
    EXPECT_DOUBLE_EQ(g.Rec().Circ, 1600);
    EXPECT_EQ(g.Rec().Serp, kSerpentineCount - 1);

    // Setting a serpentine recomputes Circ from the 14 tubes high: "1" gives 14, "1/2" gives 7,
    // "1-1/7" gives 14 × 8/7 = 16.
    g.SetSerpentine(SerpentineIndexOf("1"));
    EXPECT_DOUBLE_EQ(g.Rec().Circ, 14);
    EXPECT_EQ(g.ConnOpposite(), 0);
    g.SetSerpentine(SerpentineIndexOf("1/2"));
    EXPECT_DOUBLE_EQ(g.Rec().Circ, 7);
    g.SetSerpentine(SerpentineIndexOf("1-1/7"));
    EXPECT_DOUBLE_EQ(g.Rec().Circ, 16);
    EXPECT_EQ(SerpentineLabel(g.Rec().Serp), "1-1/7");
    EXPECT_EQ(g.ConnOpposite(), 1) << "56 / 16 = 3 tubes per circuit: opposite end";

    // Rows deep as the basis.
    TModelRec r = g.Rec();
    // cb = 1 makes rows deep (4) the basis, so serpentine "2" gives 2 × 4 = 8 circuits.
    r.cb = 1;
    ASSERT_TRUE(g.AssignModel(r));
    g.SetSerpentine(SerpentineIndexOf("2"));
    EXPECT_DOUBLE_EQ(g.Rec().Circ, 8);
    EXPECT_EQ(g.BasisTubes(), 4);
}

TEST(FinAndTubeTest, NonsenseValuesAreLimitedOrRefused)
{
    TFinAndTube g;
    const TModelRec before = g.Rec();
    // Each refused setter sets a code and leaves the record unchanged, which is checked once after
    // all five.
    g.SetHeight(std::nan(""));
    EXPECT_EQ(g.TakeError(), 1);
    g.SetFpi(0);
    EXPECT_EQ(g.TakeError(), 2);
    g.SetFpi(-3);
    EXPECT_EQ(g.TakeError(), 2);
    g.SetCircuits(std::nan(""));
    EXPECT_EQ(g.TakeError(), 1);
    g.SetFinMaterial(6);
    EXPECT_EQ(g.TakeError(), 1);
    EXPECT_EQ(g.Rec(), before);

    // Each bad record starts from the untouched original, so only one dimension is wrong at a
    // time.
    TModelRec bad = before;
    bad.OD = bad.ID; // no tube wall
    EXPECT_FALSE(g.AssignModel(bad));
    bad = before;
    // 0.003 m exceeds the 0.00254 m pitch at 10 fpi.
    bad.tf = 0.003; // fins thicker than their pitch
    EXPECT_FALSE(g.AssignModel(bad));
    bad = before;
    // 0.012 m is less than the collar diameter of about 0.01364 m.
    bad.Sy = 0.012; // tubes wider than their pitch
    EXPECT_FALSE(g.AssignModel(bad));
    // After three refused assignments a single code 1 remains to take.
    EXPECT_EQ(g.TakeError(), 1);
    EXPECT_EQ(g.Rec(), before);

    // Out-of-range values here are limited, not refused: rows to 20, height to kMinHeight, fpi to
    // 30, and none of these sets an error code.
    g.SetRows(99);
    EXPECT_EQ(g.Rec().Rows, 20);
    g.SetHeight(0.001);
    EXPECT_DOUBLE_EQ(g.Rec().fHeight, kMinHeight);
    EXPECT_EQ(g.TubesHigh(), 1) << "a coil keeps at least one tube in its face";
    // With only one tube high the area ratio must still be finite.
    EXPECT_TRUE(std::isfinite(g.AreaRatio()));
    g.SetFpi(45);
    EXPECT_DOUBLE_EQ(g.Rec().fpi, 30);
    EXPECT_EQ(g.TakeError(), 0);
}

TEST(FinAndTubeTest, ManufacturingReportRows)
{
    const TFinAndTube g;
    const std::vector<TReportRow> rows = g.ManufacturingReport();
    std::vector<std::string> lines;
    for (const TReportRow& row : rows)
        lines.push_back(row.Text());
    // The first six rows: blank, title, maker line, description, blank, section heading.
    const std::vector<std::string> head = {
        "", "Coil Manufacturing Report", "Default ()", "533 x 740  4r  10f  7c", "", "Dimensions"};
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head)
        << "no makers database: no model code line";
    EXPECT_EQ(rows[1].kind, TReportRow::Kind::Heading);
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Height\t533.4\tmm"));
    EXPECT_TRUE(has("Depth\t132.0\tmm"));
    EXPECT_TRUE(has("Rows\t4\t"));
    EXPECT_TRUE(has("Fins\t10.00\tfpi"));
    EXPECT_TRUE(has("Tubes High\t14\t"));
    EXPECT_TRUE(has("Tube Count\t56\t"));
    EXPECT_TRUE(has("Circuits\t7\t"));
    EXPECT_TRUE(has("Circuit Basis\tTubes high"));
    // 56 tubes over 7 circuits gives 8 per circuit with none left over, hence 0 unlinked.
    EXPECT_TRUE(has("Tubes/Circuits\t8\t"));
    EXPECT_TRUE(has("Unlinked tubes\t0\t"));
    EXPECT_TRUE(has("Serpentine\t1/2\t"));
    EXPECT_TRUE(has("Connections\tSame end\t"));
    EXPECT_TRUE(has("Tube (Staggered Pattern)"));
    EXPECT_TRUE(has("OD\t13.335\tmm"));
    EXPECT_TRUE(has("Thickness\t0.152\tmm"));
    EXPECT_TRUE(has("Area factor\t1.000\t"));
    EXPECT_TRUE(has("Casing\tGI\t"));
    EXPECT_EQ(lines.back(), "Casing\tGI\t");

    TFinAndTube odd;
    odd.SetCircuits(5); // 56 tubes: 11 per circuit, one tube left over
    const auto rows5 = odd.ManufacturingReport();
    const bool unlinked = std::any_of(rows5.begin(), rows5.end(),
                                      [](const TReportRow& r) { return r.Text() == "Unlinked tubes\t1\t"; });
    EXPECT_TRUE(unlinked);
}

TEST(FinAndTubeTest, CreationTakesTheMakersModelAndKeepsTheSizeError)
{
    test::TempDir dir;
    RecordingMessages messages;
    WriteFileText(dir.path() / "CoilMakers.xml", R"(<catalog>
  <item codestyle="1"><maker>Acme</maker><fin t="0.12"/>
    <model name="3/8 inch" d="3"><tube id="8.915" od="9.525"/><pat sx="22" sy="25.4"/></model>
  </item></catalog>)");
    TCoilMakers makers(dir.file("CoilMakers.xml"), messages);

    // The maker name matches regardless of case, and the size text may put an x between every
    // field.
    TFinAndTube g(&makers, "acme", "686 x 1400 x 3r x 8f (9c)", caCD, 3);
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_EQ(g.Rec().Mnf, "Acme");
    EXPECT_EQ(g.Rec().Model, "3/8 inch");
    EXPECT_EQ(g.Rec().Tube, 3);
    EXPECT_EQ(g.Rec().Code, caCD);
    // 686 mm over the model's 25.4 mm tube pitch gives 27 tubes high.
    EXPECT_EQ(g.TubesHigh(), 27);
    EXPECT_EQ(g.ModelCode(), "27T 3NR 1400A 3P 9NC");
    // With a makers database, row 4 holds the model code where the default report has a blank
    // line.
    EXPECT_EQ(g.ManufacturingReport()[4].Text(), "27T 3NR 1400A 3P 9NC");

    // The size text lacks rows, fins and circuits, so it is refused with code 1 while the maker's
    // model is still applied.
    TFinAndTube rejected(&makers, "Acme", "686 x 1400", caCD, 3);
    EXPECT_EQ(rejected.TakeError(), 1);
    EXPECT_EQ(rejected.Rec().fHeight, TModelRec().fHeight);
    EXPECT_EQ(rejected.Rec().Model, "3/8 inch");
    EXPECT_TRUE(messages.messages.empty());
}

TEST(FinAndTubeTest, AssignMakerModelTakesTheDatabaseModel)
{
    test::TempDir dir;
    RecordingMessages messages;
    WriteFileText(dir.path() / "CoilMakers.xml", R"(<catalog>
  <item><maker>Acme</maker><fin t="0.12"/>
    <model name="3/8 inch" d="3"><tube id="8.915" od="9.525"/><pat sx="22" sy="25.4"/></model>
    <model name="1/2 inch" d="4"><tube id="11.9" od="12.7" f="1.5"/><pat sx="27.5" sy="31.75"/></model>
  </item></catalog>)");
    TCoilMakers makers(dir.file("CoilMakers.xml"), messages);
    TFinAndTube g(&makers);

    // An empty line: the database's first model.
    g.AssignMakerModel("Acme", "");
    EXPECT_EQ(g.Rec().Model, "3/8 inch");
    // The catalog's 25.4 mm is stored in metres.
    EXPECT_DOUBLE_EQ(g.Rec().Sy, 0.0254);

    // A line of a listed model with other materials: that model, those materials.
    g.AssignMakerModel("Acme", "1/2 inch, 11.9, 12.7, 27.5, 31.75, 0.12, Staggered, SS, Ale, 1, 1.5, 0");
    EXPECT_EQ(g.Rec().Model, "1/2 inch");
    // The model's d attribute gives the tube index.
    EXPECT_EQ(g.Rec().Tube, 4);
    EXPECT_EQ(g.Rec().Mt, kStainlessSteel);
    EXPECT_EQ(g.Rec().Mf, kEpoxyAluminium);
    EXPECT_DOUBLE_EQ(g.Rec().ft, 1.5);

    // A whole model the database does not list keeps its geometry.
    g.AssignMakerModel("Acme", "custom, 9.0, 9.6, 21.65, 25.0, 0.11, In-line, Cu, Al, 1.05, 1, 1");
    EXPECT_EQ(g.Rec().Model, "custom");
    // The line's 21.65 mm becomes 0.02165 m, 'In-line' gives tp 1, and the last field gives cb 1.
    EXPECT_DOUBLE_EQ(g.Rec().Sx, 0.02165);
    EXPECT_EQ(g.Rec().tp, 1);
    EXPECT_EQ(g.Rec().cb, 1);
    EXPECT_DOUBLE_EQ(g.Rec().fc, 1.05);
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
