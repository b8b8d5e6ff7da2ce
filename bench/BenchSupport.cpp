/*
 * Resolves the benchmarks' data folders from build-time macros, lists the models of both sample
 * ranges, and builds the program's objects with a sample range open. Program's members are built
 * in declaration order, so messages_ and makers_ exist before equipment_, and units_ before
 * session_.
 */
#include "BenchSupport.h"

#include "equipment/CondenserPort.h"
#include "persist/IniFile.h"
#include "thermo/Psychrometrics.h"

namespace pelkaron::bench {

namespace fs = std::filesystem;

fs::path DataDir() { return fs::path(PELKARON_SOURCE_DATA_DIR); }

fs::path SampleRange(const std::string& name) { return DataDir() / "samples" / name; }

fs::path BenchRange(const std::string& name) { return fs::path(PELKARON_BENCH_DATA_DIR) / name; }

std::vector<SampleModel> SampleModels()
{
    std::vector<SampleModel> models;
    // Sample.qrd's models come first, then SampleR448A.qrd's; every section but "Header" counts as
    // a model.
    for (const char* range : {"Sample.qrd", "SampleR448A.qrd"})
        for (const std::string& section : TMemIniFile(SampleRange(range).string()).ReadSections())
            if (section != "Header")
                models.push_back({range, section});
    return models;
}

Program::Program(const std::string& range, const std::string& model)
    : makers_((DataDir() / "CoilMakers.xml").string(), messages_), equipment_(DataDir().string(), makers_, messages_),
      session_(equipment_.Unit(), units_, messages_)
{
    const std::string path = SampleRange(range).string();
    // A range that cannot be opened throws, so no benchmark runs on a half-built Program.
    if (!session_.OpenRange(path))
        throw std::runtime_error("cannot open " + path);
    // With an empty model, nothing is loaded beyond what OpenRange did.
    if (!model.empty())
        session_.LoadModel(path, model, false);
}

void Program::SetAmbient(double ta)
{
    TPsychrometrics psy;
    TAirState& air = equipment_.Unit().AirState();
    psy.SetState(air, session_.Barometer(), ta, 0.5, 3);
    // The coil's face velocity is taken from the session, after the air state is set.
    equipment_.Unit().Coil().SetFaceVelocity(session_.Velocity());
}

} // namespace pelkaron::bench
