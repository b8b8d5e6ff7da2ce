#pragma once
// A condenser coil for the simulation tests: its duty is whatever function the
// test gives, its status and its failures are the test's to set, and it
// records every call the unit and the grid loop make.

#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"
#include "support/TestSupport.h"
#include "thermo/AirState.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelkaron::test {

class FakeCondenser : public CondenserPort {
public:
    /// One Duty call with the air-on state it saw.
    struct Call {
        double Te;
        double Tc;
        TAirState air;
    };

    /// Duty(Te, Tc), kW; the default is a coil of 1 kW/K to the air-on dry bulb.
    std::function<double(double Te, double Tc)> duty = [this](double, double tc) { return ua * (tc - airOn.db); };
    double ua = 1.0;                                  // kW/K of the default duty
    TExchangerStatus status = TExchangerStatus::None; // what Status() reports
    std::vector<Call> calls;
    std::vector<double> faceVelocities;
    double stateTc = 0.0;
    TAirState airOn;

    std::string designation = "686 x 1400  3r  8f  9c";
    std::string maker = "Typical";
    std::string modelText =
        "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, Staggered, Cu, Al, 1.0000, 1.0000, 0";

    /// Like the real coil, each duty leaves where the next one starts: here
    /// its result and its condensing temperature.
    DutyStart start{};

    double Duty(double Te, double Tc) override
    {
        calls.push_back({Te, Tc, airOn});
        const double q = duty(Te, Tc);
        start = {q, Tc};
        return q;
    }
    DutyStart GetDutyStart() const override { return start; }
    void SetDutyStart(const DutyStart& s) override { start = s; }
    TExchangerStatus Status() const override { return status; }

    TAirState& AirOn() override { return airOn; }
    void SetFaceVelocity(double v) override { faceVelocities.push_back(v); }
    void SetPressure(double pa) override { airOn.pa = pa; }
    void SetStateTc(double Tc) override { stateTc = Tc; }

    std::string Designation() const override { return designation; }
    /// Takes texts that look like "H x L ..."; the coil's size follows the
    /// height: ua = H / 500 kW/K.
    bool SetDesignation(std::string_view text) override
    {
        const std::size_t x = text.find(" x ");
        double height = 0.0;
        if (x == std::string_view::npos || !TryStrToFloat(text.substr(0, x), height) || height <= 0.0)
            return false;
        designation = text;
        ua = height / 500.0;
        return true;
    }
    std::string CoilMaker() const override { return maker; }
    std::string ModelRecText() const override { return modelText; }
    void SetMakerModel(std::string_view m, std::string_view line) override
    {
        maker = m;
        modelText = line;
    }
    /// Every maker but those of unknownMakers is in its "database"; any line
    /// that is not empty reads as a model.
    std::vector<std::string> unknownMakers{"Nobody"};
    std::string TakeMakerModel(std::string_view m, std::string_view line) override
    {
        for (const std::string& unknown : unknownMakers)
            if (unknown == m)
                return "Coil maker " + std::string(m) + " not found in the fake database";
        if (m.empty())
            return "Coil maker (none) not found in the fake database";
        if (line.empty())
            return "Coil model \"\" of " + std::string(m) + " cannot be read";
        SetMakerModel(m, line);
        return {};
    }

    void WriteData(TStreamWriter& out) const override { out.WriteString(designation); }
    void ReadData(TStreamReader& in) override { designation = in.ReadString(); }
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const override
    {
        if (const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, "fakecoil"))
            node.SaveText("size", designation);
    }
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent) override
    {
        if (const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, "fakecoil"))
            node.LoadText("size", designation);
    }
};

/// The shipped refrigerant library, a sample compressor model loaded from the
/// source data folder and a fake condenser: what a unit under test is made of.
struct FakeUnitParts {
    TRefrigLib lib{(SourceDataDir() / "RefLib8.rdf").string()};
    RecordingMessages messages;
    TComp comp{lib, messages};
    FakeCondenser coil;
    explicit FakeUnitParts(const std::string& model = "SAMPLE-R22-P08")
    {
        comp.SetDataPath(SourceDataDir().string());
        EXPECT_TRUE(comp.LoadByName(model)) << model;
    }
};

} // namespace pelkaron::test
